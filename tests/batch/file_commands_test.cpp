#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/batch_fixture.h"

namespace veltro::batch {
namespace {

// Drive C: with two text files, a folder of .OLD files and an empty folder BAK.
class FileCommandTest : public BatchTest {
 protected:
  FileCommandTest() {
    Write(C("A.TXT"), "one\r\n");
    Write(C("b.txt"),
          "two\r\n\x1A"
          "after the end");
    Write(C("OLD/X.OLD"), "x");
    Write(C("OLD/Y.OLD"), "y");
    std::filesystem::create_directories(C("BAK"));
  }

  // Every file of drive C: but T.BAT, "NAME=bytes" by path, and every empty folder as "NAME/".
  std::string Files() const {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive_.path())) {
      const std::string name = entry.path().lexically_relative(drive_.path()).string();
      if (entry.is_directory() && std::filesystem::is_empty(entry.path())) {
        entries.push_back(name + "/");
      } else if (entry.is_regular_file() && name != "T.BAT") {
        entries.push_back(name + "=" + Read(entry.path()));
      }
    }
    std::sort(entries.begin(), entries.end());
    std::string files;
    for (const auto& entry : entries) files += entry + "|";
    return files;
  }
};

struct FileCase {
  std::string line;
  std::string output;
  // The files that the line made or changed, as Files shows them, before the ones it left.
  std::string files;
};

void PrintTo(const FileCase& fileCase, std::ostream* out) {
  *out << "line \"" << fileCase.line << "\"";
}

class FileCommandRowTest : public FileCommandTest,
                           public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileCommandRowTest, DoesWhatDosDoes) {
  EXPECT_EQ(Run("@" + GetParam().line + "\r\n"), GetParam().output);
  EXPECT_EQ(Files(), GetParam().files);
}

const std::string kCopied = "        1 file(s) copied\n";
const std::string kNoneCopied = "        0 file(s) copied\n";
const std::string kUntouched =
    "A.TXT=one\r\n|BAK/|OLD/X.OLD=x|OLD/Y.OLD=y|b.txt=two\r\n\x1A"
    "after the end|";

INSTANTIATE_TEST_SUITE_P(
    Spellings, FileCommandRowTest,
    ::testing::Values(
        // copy
        FileCase{"copy A.TXT C.TXT", kCopied,
                 "A.TXT=one\r\n|BAK/|C.TXT=one\r\n|OLD/X.OLD=x|OLD/Y.OLD=y|b.txt=two\r\n\x1A"
                 "after the end|"},
        FileCase{"COPY a.txt BAK", kCopied,
                 "A.TXT=one\r\n|BAK/A.TXT=one\r\n|OLD/X.OLD=x|OLD/Y.OLD=y|b.txt=two\r\n\x1A"
                 "after the end|"},
        FileCase{"copy *.TXT C:\\BAK", "A.TXT\nb.txt\n        2 file(s) copied\n",
                 "A.TXT=one\r\n|BAK/A.TXT=one\r\n|BAK/b.txt=two\r\n\x1A"
                 "after the end|OLD/X.OLD=x|OLD/Y.OLD=y|b.txt=two\r\n\x1A"
                 "after the end|"},
        FileCase{
            "copy A.TXT+B.TXT AB.TXT", "A.TXT\nb.txt\n" + kCopied,
            "A.TXT=one\r\n|AB.TXT=one\r\ntwo\r\n\x1A|BAK/|OLD/X.OLD=x|OLD/Y.OLD=y|b.txt=two\r\n\x1A"
            "after the end|"},
        FileCase{"copy A.TXT /Y \"BAK\\NEW NAME.TXT\"", kCopied,
                 "A.TXT=one\r\n|BAK/NEW NAME.TXT=one\r\n|OLD/X.OLD=x|OLD/Y.OLD=y|b.txt=two\r\n\x1A"
                 "after the end|"},
        FileCase{"copy NONE.TXT BAK", "File not found\n" + kNoneCopied, kUntouched},
        FileCase{"copy A.TXT", "File cannot be copied onto itself\n" + kNoneCopied, kUntouched},
        FileCase{"copy A.TXT \\NOWHERE\\A.TXT", "Path not found\n" + kNoneCopied, kUntouched},
        FileCase{"copy", "Required parameter missing\n", kUntouched},
        // ren
        FileCase{"ren OLD\\*.OLD *.BAK", "",
                 "A.TXT=one\r\n|BAK/|OLD/X.BAK=x|OLD/Y.BAK=y|b.txt=two\r\n\x1A"
                 "after the end|"},
        FileCase{"rename a.txt ?ONE.*", "",
                 "AONE.TXT=one\r\n|BAK/|OLD/X.OLD=x|OLD/Y.OLD=y|b.txt=two\r\n\x1A"
                 "after the end|"},
        FileCase{"ren A.TXT B.TXT", "Duplicate file name or file not found\n", kUntouched},
        FileCase{"ren NONE.TXT X.TXT", "Duplicate file name or file not found\n", kUntouched},
        FileCase{"ren A.TXT", "Required parameter missing\n", kUntouched},
        // md, rd
        FileCase{"md NEW", "",
                 "A.TXT=one\r\n|BAK/|NEW/|OLD/X.OLD=x|OLD/Y.OLD=y|b.txt=two\r\n\x1A"
                 "after the end|"},
        FileCase{"mkdir \"BAK\\MY FILES\"", "",
                 "A.TXT=one\r\n|BAK/MY FILES/|OLD/X.OLD=x|OLD/Y.OLD=y|b.txt=two\r\n\x1A"
                 "after the end|"},
        FileCase{"md bak", "Unable to create directory\n", kUntouched},
        FileCase{"md NONE\\NEW", "Unable to create directory\n", kUntouched},
        FileCase{"rd BAK", "",
                 "A.TXT=one\r\n|OLD/X.OLD=x|OLD/Y.OLD=y|b.txt=two\r\n\x1A"
                 "after the end|"},
        FileCase{"rmdir OLD", "Invalid path, not directory,\nor directory not empty\n", kUntouched},
        FileCase{"rd A.TXT", "Invalid path, not directory,\nor directory not empty\n", kUntouched},
        FileCase{"rd \\", "Invalid path, not directory,\nor directory not empty\n", kUntouched},
        FileCase{"rd", "Required parameter missing\n", kUntouched}));

TEST_F(FileCommandTest, TheCurrentFolderIsNeverRemoved) {
  EXPECT_EQ(Run("@cd BAK\r\n@rd \\BAK\r\n@cd \\\r\n@rd BAK\r\n"),
            "Invalid path, not directory,\nor directory not empty\n");
  EXPECT_FALSE(std::filesystem::exists(C("BAK")));
}

TEST_F(FileCommandTest, CopyAppendsToItsFirstSourceWhenThatIsTheDestination) {
  EXPECT_EQ(Run("@copy A.TXT+B.TXT A.TXT\r\n"), "A.TXT\nb.txt\n" + kCopied);
  EXPECT_EQ(Read(C("A.TXT")), "one\r\ntwo\r\n\x1A");
}

}  // namespace
}  // namespace veltro::batch
