/*
 * Runs Files against a temporary folder on the real file system and compares names, bytes and
 * failure reports with what DOS would give. Failing calls go through StopOf, which yields a
 * StopError whose report and file can be compared. After a Replace, Entries lists the folder, so a
 * temporary file left behind would show. The last cases make no file call and feed Windows error
 * codes straight to FileFailure.
 */
#include "platform/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/stop.h"
#include "support/files_fixture.h"

namespace veltro::platform {
namespace {

namespace fs = std::filesystem;

class WindowsFilesTest : public testing::FilesFixture {};

// Gives StopOf a plain function to call with a name; the bytes read are dropped, as only the
// failure matters.
void Read(const Files& files, const Text& name) {
  files.Read(name);
}
void Replace(const Files& files, const Text& name) {
  files.Replace(name, "new");
}

TEST_F(WindowsFilesTest, NamesAreCarriedOverAsTheUnicodeOfTheirCharacters) {
  // Byte 0xE0 is the Greek alpha of code page 437, so the name on disk has U+03B1 twice.
  files_.Replace("SUB\xE0\xE0.mnu", "x");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"SUB\u03B1\u03B1.mnu"}));
  EXPECT_EQ(files_.Read("SUB\xE0\xE0.mnu"), "x");
  EXPECT_TRUE(files_.Exists("sub\xE0\xE0.MNU"));
}

TEST_F(WindowsFilesTest, AFileIsFoundWhateverTheCaseOfItsLetters) {
  fs::create_directory(folder_.path() / "menus");
  Write("menus/main.mnu", "lower");
  EXPECT_TRUE(files_.Exists("MENUS/MAIN.MNU"));
  EXPECT_EQ(files_.Read("Menus\\Main.Mnu"), "lower");
  files_.Replace("MENUS/MAIN.mnu", "new");
  EXPECT_EQ(Contents("menus/main.mnu"), "new");
  files_.Delete("MENUS/MAIN.MNU");
  EXPECT_FALSE(files_.Exists("menus/main.mnu"));
}

TEST_F(WindowsFilesTest, ReadReportsAsDosDoes) {
  const StopError missingFile = StopOf(Read, "MAIN.mnu");
  EXPECT_EQ(missingFile.report, "File not found");
  EXPECT_EQ(missingFile.file, "MAIN.mnu");
  EXPECT_EQ(StopOf(Read, "NOWHERE/MAIN.mnu").report, "Path not found");
  // Made only after the missing file was checked, as the same name now stands for a directory.
  fs::create_directory(folder_.path() / "MAIN.mnu");
  EXPECT_EQ(StopOf(Read, "MAIN.mnu").report, "Path/File access error");
}

TEST_F(WindowsFilesTest, ReplaceWritesTheBytesAndLeavesNoTemporary) {
  Write("MAIN.mnu", "old and longer");
  // The length 5 is needed because the text holds a zero byte. CR LF and 0x1A would show up a
  // text-mode translation, and the 14 old bytes would leave a tail if the file were not cut.
  files_.Replace("MAIN.mnu", std::string("a\0\r\n\x1a", 5));
  EXPECT_EQ(Contents("MAIN.mnu"), std::string("a\0\r\n\x1a", 5));
  files_.Replace("NEW.mnu", "");
  EXPECT_EQ(Contents("NEW.mnu"), "");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"MAIN.mnu", "NEW.mnu"}));
}

TEST_F(WindowsFilesTest, AFailedReplaceLeavesWhatWasThereAndNoTemporary) {
  fs::create_directory(folder_.path() / "MAIN.mnu");
  EXPECT_EQ(StopOf(Replace, "MAIN.mnu").report, "Path/File access error");
  EXPECT_TRUE(fs::is_directory(folder_.path() / "MAIN.mnu"));
  const StopError missingFolder = StopOf(Replace, "NOWHERE/MAIN.mnu");
  EXPECT_EQ(missingFolder.report, "Path not found");
  EXPECT_EQ(missingFolder.file, "NOWHERE/MAIN.mnu");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"MAIN.mnu"}));
}

TEST_F(WindowsFilesTest, AReadOnlyFileIsNotReplaced) {
  Write("MAIN.mnu", "old");
  const fs::path path = folder_.path() / "MAIN.mnu";
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  const StopError stop = StopOf(Replace, "MAIN.mnu");
  // Cleared before the expectations, so the file is ordinary again whatever they find.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(stop.report, "Permission denied");
  EXPECT_EQ(stop.file, "MAIN.mnu");
  EXPECT_EQ(Contents("MAIN.mnu"), "old");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"MAIN.mnu"}));
}

TEST_F(WindowsFilesTest, DeleteIgnoresAMissingFile) {
  Write("main.bat", "x");
  // The first call removes main.bat despite the other case; the next two meet a missing file and a
  // missing folder and must not stop.
  files_.Delete("MAIN.bat");
  files_.Delete("MAIN.bat");
  files_.Delete("NOWHERE/MAIN.bat");
  EXPECT_TRUE(Entries().empty());
}

struct ReportCase {
  DWORD error;
  const char* report;
};

// GoogleTest finds this through the type's namespace and prints the case readably when it fails.
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.report << " for " << c.error;
}

class WindowsFileErrorReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(WindowsFileErrorReports, NameTheFailureAsDosDoes) {
  const testing::TemporaryFolder folder;
  EXPECT_EQ(
      FailureReport(FileFailure(static_cast<int>(GetParam().error), folder.path() / "MAIN.mnu")),
      GetParam().report);
}

// Several codes share a report: write protection and a sharing violation both read as Permission
// denied, like a refused access.
INSTANTIATE_TEST_SUITE_P(Files, WindowsFileErrorReports,
                         ::testing::Values(ReportCase{ERROR_FILE_NOT_FOUND, "File not found"},
                                           ReportCase{ERROR_PATH_NOT_FOUND, "Path not found"},
                                           ReportCase{ERROR_ACCESS_DENIED, "Permission denied"},
                                           ReportCase{ERROR_WRITE_PROTECT, "Permission denied"},
                                           ReportCase{ERROR_SHARING_VIOLATION, "Permission denied"},
                                           ReportCase{ERROR_DISK_FULL, "Disk full"},
                                           ReportCase{ERROR_HANDLE_DISK_FULL, "Disk full"},
                                           ReportCase{ERROR_TOO_MANY_OPEN_FILES, "Too many files"},
                                           ReportCase{ERROR_INVALID_NAME, "Bad file name"},
                                           ReportCase{ERROR_FILENAME_EXCED_RANGE, "Bad file name"},
                                           ReportCase{ERROR_CRC, "Device I/O error"}));

}  // namespace
}  // namespace veltro::platform
