#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_fixture.h"
#include "batch/environment.h"
#include "platform/running_batches.h"

namespace veltro::batch {
namespace {

// The user nobody, who owns the other user's files in the tests that run as root.
constexpr uid_t kNobody = 65534;

constexpr const char* kLoop =
    ":ravix\r\n@echo off\r\nc:\\veltro MAIN\r\nif exist MAIN.bat call MAIN.bat\r\n"
    "if exist MAIN.bat goto ravix\r\n";

// The runs of a loop with a private folder: a fake veltro that launches once and then leaves
// with ESC, writing its launch batch into the folder that it is told of.
class BatchFolderTest : public BatchTest {
 protected:
  BatchFolderTest() { session_.batchFolder.root = private_.path(); }
  ~BatchFolderTest() override { unsetenv(platform::kBatchFolderVariable); }

  // A veltro that notes its menu and the folder it is told of, writes its launch batch into
  // `launchFolder` (a shell word) on its first run and deletes it on the next.
  void VeltroWritingTo(const std::string& launchFolder) {
    WriteExecutable(session_.veltroBinary,
                    "#!/bin/sh\necho \"$1 $VELTRO_BATCH_FOLDER\" >> " + C("LOG").string() +
                        "\nif [ -e " + C("ONCE").string() + " ]; then rm \"" + launchFolder +
                        "/$1.bat\"; else touch " + C("ONCE").string() + "; printf '@echo " +
                        "launched\\r\\n' > \"" + launchFolder + "/$1.bat\"; fi\n");
  }

  std::filesystem::path Private(const std::string& name) const {
    return private_.path() / "C" / name;
  }

  testing::TemporaryFolder private_;
};

TEST_F(BatchFolderTest, TheLoopRunsTheLaunchBatchOfItsPrivateFolder) {
  VeltroWritingTo("$VELTRO_BATCH_FOLDER");
  // A launch batch of the same name on the drive belongs to another run.
  Write(C("MAIN.bat"), "@echo the other loop's\r\n");
  EXPECT_EQ(Run(kLoop), "launched\n");
  const std::string told = (private_.path() / "C").string();
  EXPECT_EQ(Read(C("LOG")), "MAIN " + told + "\nMAIN " + told + "\n");
  EXPECT_EQ(Read(C("MAIN.bat")), "@echo the other loop's\r\n");
}

// A name of the loop's own batch files (here the launch batch of the menu X that veltro was
// started on in C:\SHARED) is looked for in the private folder only; any other name there
// first, then on the drive, where a file that another user owns in a folder others can write
// is found but not run. "if exist", CALL and a name alone agree.
TEST_F(BatchFolderTest, TheLoopsOwnBatchNamesAreLookedForInThePrivateFolderOnly) {
  enum class Place { kNeither, kPrivate, kDrive, kBoth };
  struct Case {
    bool noted;
    Place place;
    std::string expected;
  };
  const std::string missing = "Bad command or file name\n";
  const std::string privateRuns = "there\nprivate\nprivate\n";
  const Case cases[] = {
      {true, Place::kNeither, missing + missing},      {true, Place::kPrivate, privateRuns},
      {true, Place::kDrive, missing + missing},        {true, Place::kBoth, privateRuns},
      {false, Place::kNeither, missing + missing},     {false, Place::kPrivate, privateRuns},
      {false, Place::kDrive, "there\ndrive\ndrive\n"}, {false, Place::kBoth, privateRuns},
  };
  std::vector<uid_t> owners = {geteuid()};
  if (geteuid() == 0) owners.push_back(kNobody);
  const std::string refused =
      "veltro-batch: X.BAT not run: owned by another user in a folder others can write\n";
  std::ostringstream errors;
  session_.errors = &errors;
  for (const Case& c : cases) {
    for (const uid_t owner : owners) {
      for (const mode_t mode : {0755, 01777}) {
        SCOPED_TRACE(::testing::Message()
                     << "noted " << c.noted << ", place " << static_cast<int>(c.place) << ", owner "
                     << owner << ", folder " << std::oct << mode);
        session_.batchFolder.ownBatches.clear();
        std::filesystem::remove_all(private_.path() / "C");
        std::filesystem::remove_all(C("SHARED"));
        std::filesystem::create_directories(C("SHARED"));
        ASSERT_EQ(chmod(C("SHARED").c_str(), mode), 0);
        if (c.place == Place::kPrivate || c.place == Place::kBoth) {
          Write(Private("SHARED/X.bat"), "@echo private\r\n");
        }
        if (c.place == Place::kDrive || c.place == Place::kBoth) {
          Write(C("SHARED/X.BAT"), "@echo drive\r\n");
          ASSERT_EQ(chown(C("SHARED/X.BAT").c_str(), owner, static_cast<gid_t>(-1)), 0);
        }
        out_.str("");
        errors.str("");
        const bool planted =
            !c.noted && c.place == Place::kDrive && owner != geteuid() && mode == 01777;
        EXPECT_EQ(Run(std::string("@cd \\SHARED\r\n") + (c.noted ? "@c:\\veltro x\r\n" : "") +
                      "@if exist x.bat echo there\r\n@call X.BAT\r\n@x.Bat\r\n"),
                  planted ? "there\n" : c.expected);
        EXPECT_EQ(errors.str(), planted ? refused + refused : "");
      }
    }
  }
}

// A program line of a batch on a drive that names a batch file, with a redirection or found on
// the DOS PATH, finds it as LookUpBatch does and runs it as a batch, its owner checked; a batch
// file is never run as a program of the host, by its path or from the host's PATH.
TEST_F(BatchFolderTest, AProgramLineFindsBatchFilesAsABatchLineDoes) {
  // The host's PATH and the DOS PATH, given back however the test ends.
  struct SavedPaths {
    std::string path = std::getenv("PATH");
    Text dosPath = FindVariable("PATH").value_or(Text{});
    ~SavedPaths() {
      setenv("PATH", path.c_str(), 1);
      SetVariable("PATH", dosPath);
    }
  } const saved;
  const std::filesystem::path hostFolder = elsewhere_.path() / "bin";
  const std::filesystem::path hostBatch = hostFolder / "ZQHOST.BAT";
  WriteExecutable(hostBatch, "echo ran > " + C("RAN").string() + "\n");
  setenv("PATH", (hostFolder.string() + ":" + saved.path).c_str(), 1);
  std::filesystem::create_directories(C("SHARED"));
  Write(C("SHARED/ZQLOOP.BAT"), "@echo drive\r\n");
  const std::string missing = "Bad command or file name\n";
  EXPECT_EQ(Run("@cd \\SHARED\r\n@c:\\veltro zqloop\r\n@zqloop > NUL\r\n"
                "@ZQLOOP.BAT>OUT.TXT\r\n@set PATH=C:\\SHARED\r\n@cd \\\r\n@zqloop >NUL\r\n"
                "@ZQHOST.BAT>NUL\r\n@" +
                hostBatch.string() + ">NUL\r\n"),
            missing + missing + missing + missing + missing);
  EXPECT_FALSE(std::filesystem::exists(C("RAN")));
  Write(Private("SHARED/ZQLOOP.bat"), "@echo private\r\n");
  out_.str("");
  EXPECT_EQ(Run("@set PATH=C:\\SHARED\r\n@call zqloop > NUL\r\n@cd \\SHARED\r\n"
                "@ZQLOOP.BAT>OUT.TXT\r\n"),
            "private\nprivate\n");
  if (geteuid() == 0) {
    std::ostringstream errors;
    session_.errors = &errors;
    ASSERT_EQ(chmod(C("SHARED").c_str(), 01777), 0);
    Write(C("SHARED/OTHER.BAT"), "@echo planted\r\n");
    ASSERT_EQ(chown(C("SHARED/OTHER.BAT").c_str(), kNobody, static_cast<gid_t>(-1)), 0);
    out_.str("");
    EXPECT_EQ(Run("@set PATH=C:\\SHARED\r\n@other > NUL\r\n"), "");
    EXPECT_EQ(errors.str(),
              "veltro-batch: OTHER.BAT not run: owned by another user in a folder others can "
              "write\n");
  }
}

// The batch files that veltro leaves in the private folder, the sub-menu loop batches in their
// folders among them, stay the loop's own once they are gone, whatever the path names them.
TEST_F(BatchFolderTest, TheBatchFilesThatVeltroLeftStayTheLoopsOwn) {
  WriteExecutable(session_.veltroBinary,
                  "#!/bin/sh\nmkdir -p \"$VELTRO_BATCH_FOLDER/SUB\"\nprintf '@echo loop\\r\\n' > "
                  "\"$VELTRO_BATCH_FOLDER/SUB/GAMES\xCE\xB1.bat\"\n");
  std::filesystem::create_directories(C("Menus/SUB"));
  EXPECT_EQ(Run("@cd MENUS\r\n@c:\\veltro X\r\n@call sub\\games\xE0.BAT\r\n"), "loop\n");
  std::filesystem::remove(private_.path() / "C/Menus/SUB/GAMES\xCE\xB1.bat");
  Write(C("Menus/SUB/GAMES\xCE\xB1.bat"), "@echo planted\r\n");
  out_.str("");
  EXPECT_EQ(Run("@cd \\\r\n@if exist Menus\\Sub\\GAMES\xE0.bat echo there\r\n"
                "@call C:\\MENUS\\SUB\\GAMES\xE0.BAT\r\n@cd menus\r\n@sub\\games\xE0\r\n"),
            "Bad command or file name\nBad command or file name\n");
}

// A veltro that writes its launch batch beside the menu, not in the folder it is told of: the
// loop does not run it, so that ESC ends the loop whatever lies on the drive.
TEST_F(BatchFolderTest, ALaunchBatchOnTheDriveNeverRunsInTheLoop) {
  VeltroWritingTo(".");
  EXPECT_EQ(Run(kLoop), "");
  EXPECT_EQ(Read(C("MAIN.bat")), "@echo launched\r\n");
  EXPECT_EQ(Read(C("LOG")), "MAIN " + (private_.path() / "C").string() + "\n");
}

TEST_F(BatchFolderTest, ThePrivateFolderMirrorsTheCurrentDirectory) {
  WriteExecutable(session_.veltroBinary,
                  "#!/bin/sh\necho \"$VELTRO_BATCH_FOLDER\" > " + C("TOLD").string() + "\n");
  std::filesystem::create_directories(C("Menus"));
  std::filesystem::create_directories(private_.path() / "C/Menus/SUB");
  Write(private_.path() / "C/Menus/SUB/GAMES\xCE\xB1.bat", "@echo private sub-menu loop\r\n");
  Write(C("Menus/SUB/GAMES\xCE\xB1.bat"), "@echo the drive's\r\n");
  EXPECT_EQ(Run("@cd MENUS\r\n@c:\\veltro X\r\n@if exist sub\\games\xE0.BAT echo there\r\n"
                "@call SUB\\GAMES\xE0.bat\r\n@cd \\\r\n@if exist NONE.BAT echo wrong\r\n"),
            "there\nprivate sub-menu loop\n");
  const std::string told = (private_.path() / "C/Menus").string();
  EXPECT_EQ(Read(C("TOLD")), told + "\n");
  EXPECT_EQ(std::getenv(platform::kBatchFolderVariable), told);
}

}  // namespace
}  // namespace veltro::batch
