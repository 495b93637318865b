#include <gtest/gtest.h>

#include <string>

#include "batch/batch_fixture.h"
#include "launcher/batch_files.h"
#include "launcher/item_file.h"
#include "platform/files.h"
#include "platform/running_batches.h"
#include "support/environment.h"

namespace veltro::batch {
namespace {

constexpr const char* kPause = " Press any key to continue . . .\n";

// Launch batches that veltro writes into the private folder, run with the pause after a failed
// program: C:\UTIL\FAIL.COM ends with the status its first parameter names, D: is a second drive.
class FailedProgramNameTest : public BatchTest {
 protected:
  FailedProgramNameTest() {
    session_.batchFolder.root = private_.path();
    session_.drives.Map('D', driveD_.path());
    session_.pauseOnError = true;
    session_.echo = false;
    WriteExecutable(C("UTIL/FAIL.COM"), "#!/bin/sh\nexit \"${1:-1}\"\n");
    std::filesystem::create_directories(driveD_.path() / "GAMES");
  }
  ~FailedProgramNameTest() override { testing::UnsetEnvironment(platform::kBatchFolderVariable); }

  // What the run of the item `command`, as veltro launches it from the menu MAIN in C:\, shows.
  std::string Launch(const Text& command) {
    out_.str("");
    WriteLaunchBatches(command);
    return RunFile(LaunchBatch());
  }
  // veltro's launch of `command`, told the mirror of C:\ as the loop tells it.
  void WriteLaunchBatches(const Text& command) const {
    testing::SetEnvironment(platform::kBatchFolderVariable, (private_.path() / "C").string());
    launcher::WriteLaunchBatches(platform::HostFiles(drive_.path()), "MAIN", command);
  }
  std::filesystem::path LaunchBatch() const { return private_.path() / "C" / "MAIN.bat"; }

  testing::TemporaryFolder private_;
  testing::TemporaryFolder driveD_;
};

std::string Told(const std::string& name, int status) {
  return "\"" + name + "\" ended with status " + std::to_string(status) + "." + kPause;
}

TEST_F(FailedProgramNameTest, APauseNamesTheItemAsTheMenuHoldsIt) {
  const std::string missing = "Bad command or file name\n";
  const struct {
    Text command;
    std::string shown;
  } cases[] = {
      {"C:\\UTIL\\FAIL.COM", Told("C:\\UTIL\\FAIL.COM", 1)},
      {"c:\\util\\fail.com 3", Told("c:\\util\\fail.com 3", 3)},
      {"\\UTIL\\FAIL.COM 4", Told("\\UTIL\\FAIL.COM 4", 4)},
      {"C:UTIL\\FAIL.COM 5", Told("C:UTIL\\FAIL.COM 5", 5)},
      {"  C:\\UTIL\\FAIL.COM 6  ", Told("C:\\UTIL\\FAIL.COM 6", 6)},
      {"D:\\GAMES\\NOPE.EXE", missing + Told("D:\\GAMES\\NOPE.EXE", 127)},
      {"sh -c \"exit 7\"", Told("sh -c \"exit 7\"", 7)},
      {"NOPE.EXE x", missing + Told("NOPE.EXE x", 127)},
      {"false | true; exit 8", Told("false | true; exit 8", 8)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Launch(c.command), c.shown) << c.command;
    EXPECT_EQ(session_.drives.CurrentPath('C'), "C:\\") << c.command;
  }
}

// A sub-menu's failure is veltro's, in the sub-menu's loop batch: it is named as veltro was
// started there.
TEST_F(FailedProgramNameTest, ASubmenuThatFailsIsNamedByItsVeltroLine) {
  WriteExecutable(session_.veltroBinary, "#!/bin/sh\nexit 1\n");
  EXPECT_EQ(Launch("GAMES\xE0"), Told("veltro GAMES\xCE\xB1\xCE\xB1", 1));
  std::filesystem::create_directories(C("MENUS"));
  EXPECT_EQ(Launch("C:\\MENUS\\GAMES\xE0"), Told("veltro MENUS\\GAMES\xCE\xB1\xCE\xB1", 1));
}

// Without its item file, or with one that belongs to other lines, a launch batch names its line.
TEST_F(FailedProgramNameTest, ALaunchBatchWithoutItsOwnItemFileNamesItsLine) {
  const std::filesystem::path itemFile = private_.path() / "C" / "MAIN.bat.item";
  WriteLaunchBatches("C:\\UTIL\\FAIL.COM 3");
  Write(itemFile, "C:\\UTIL\\OTHER.COM 3\r\n");
  EXPECT_EQ(RunFile(LaunchBatch()), Told("FAIL.COM 3", 3));
  std::filesystem::remove(itemFile);
  out_.str("");
  EXPECT_EQ(RunFile(LaunchBatch()), Told("FAIL.COM 3", 3));
}

// A batch file of the user's own names its line, also one with the lines of a launch batch and
// an item file beside it, and also one that a launch batch calls.
TEST_F(FailedProgramNameTest, ABatchOnADriveNamesItsLine) {
  const std::string lines = platform::CrLfLines(launcher::LaunchBatchLines("C:\\UTIL\\FAIL.COM 3"));
  Write(C("MAIN.bat"), lines);
  Write(C(launcher::ItemFileName("MAIN.bat")), "C:\\UTIL\\FAIL.COM 3\r\n");
  EXPECT_EQ(RunFile(C("MAIN.bat")), Told("FAIL.COM 3", 3));
  Write(C("UTIL/F.BAT"), "@FAIL.COM 4\r\n");
  EXPECT_EQ(Launch("C:\\UTIL\\F.BAT"), Told("FAIL.COM 4", 4));
}

}  // namespace
}  // namespace veltro::batch
