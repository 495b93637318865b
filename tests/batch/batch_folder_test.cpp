#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "batch/batch_fixture.h"
#include "platform/running_batches.h"

namespace veltro::batch {
namespace {

constexpr const char* kLoop =
    ":ravix\r\n@echo off\r\nc:\\veltro MAIN\r\nif exist MAIN.bat call MAIN.bat\r\n"
    "if exist MAIN.bat goto ravix\r\n";

// The runs of a loop with a private folder: a fake veltro that launches once and then leaves
// with ESC, writing its launch batch into the folder that it is told of.
class BatchFolderTest : public BatchTest {
 protected:
  // The private folder made an hour from now: every file that a test writes on the drive was
  // there before the loop began.
  BatchFolderTest() {
    session_.batchFolder.root = private_.path();
    session_.batchFolder.made =
        std::filesystem::file_time_type::clock::now() + std::chrono::hours(1);
  }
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

TEST_F(BatchFolderTest, ALeftoverLaunchBatchOnTheDriveIsNotRunAgain) {
  VeltroWritingTo("$VELTRO_BATCH_FOLDER");
  Write(C("MAIN.bat"), "@echo left over\r\n");
  Write(C("OTHER.BAT"), "@echo other\r\n");
  EXPECT_EQ(Run(kLoop), "launched\n");
  out_.str("");
  // Other batch names are found on the drive whatever their age.
  EXPECT_EQ(Run("@if exist MAIN.bat echo wrong\r\n@call main.bat\r\n@call OTHER.BAT\r\n"),
            "Bad command or file name\nother\n");
}

TEST_F(BatchFolderTest, AVeltroThatWritesItsLaunchBatchInItsFolderStillLoops) {
  session_.batchFolder.made = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  VeltroWritingTo(".");
  EXPECT_EQ(Run(kLoop), "launched\n");
  EXPECT_FALSE(std::filesystem::exists(C("MAIN.bat")));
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
