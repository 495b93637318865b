#include "launcher/running_batch_guard.h"

#include <gtest/gtest.h>

#include "launcher/batch_files.h"
#include "platform/running_batches.h"
#include "platform/stop.h"
#include "support/environment.h"
#include "support/menu_text_printer.h"
#include "support/scripted_platform.h"

// veltro-batch, which tells the programs it starts which batches it runs, is the POSIX loop's
// interpreter; on Windows cmd.exe runs the loop and tells nothing.
#ifndef _WIN32
namespace veltro::launcher {
namespace {

const Text kAlpha(1, static_cast<char>(224));
const std::string kLoop = ":ravix\r\n@echo off\r\nc:\\veltro START\r\n";

// START.BAT runs, as veltro-batch tells its programs, with another batch of another folder.
class RunningBatchTest : public ::testing::Test {
 protected:
  RunningBatchTest() {
    platform_.WriteFile("START.BAT", kLoop);
    platform_.WriteFile("GAMES\xCE\xB1.bat", kLoop);
    const std::string running = (elsewhere_.path() / "OTHER.BAT").string() + "\n" +
                                (platform_.folder() / "START.BAT").string();
    testing::SetEnvironment(platform::kRunningBatchesVariable, running);
  }
  ~RunningBatchTest() override { testing::UnsetEnvironment(platform::kRunningBatchesVariable); }

  testing::TemporaryFolder elsewhere_;
  testing::ScriptedPlatform platform_;
};

TEST_F(RunningBatchTest, TellsARunningBatchInAnyCaseFromOtherFiles) {
  EXPECT_TRUE(IsRunningBatch(platform_.files(), "start.bat"));
  EXPECT_TRUE(IsRunningBatch(platform_.files(), "START.BAT"));
  EXPECT_FALSE(IsRunningBatch(platform_.files(), "MAIN.bat"));
  EXPECT_FALSE(IsRunningBatch(platform_.files(), "GAMES" + kAlpha + ".bat"));
  testing::UnsetEnvironment(platform::kRunningBatchesVariable);
  EXPECT_FALSE(IsRunningBatch(platform_.files(), "START.bat"));
}

TEST_F(RunningBatchTest, AMenuNamedAfterItsLoopStopsBeforeWritingAnything) {
  try {
    WriteLaunchBatches(platform_.files(), "START", "GAMES" + kAlpha);
    FAIL() << "the launch batch replaced the running loop";
  } catch (const platform::StopError& stop) {
    EXPECT_EQ(stop.report, "Refused to replace the batch file that is running");
    EXPECT_EQ(stop.file, "START.BAT");
  }
  EXPECT_EQ(platform_.ReadFile("START.BAT"), kLoop);
  EXPECT_EQ(platform_.ReadFile("GAMES\xCE\xB1.bat"), kLoop);
}

TEST_F(RunningBatchTest, ASubmenuLoopBatchThatRunsIsNotReplaced) {
  const std::string running = (platform_.folder() / "GAMES\xCE\xB1.bat").string();
  testing::SetEnvironment(platform::kRunningBatchesVariable, running);
  EXPECT_THROW(WriteLaunchBatches(platform_.files(), "MAIN", "GAMES" + kAlpha),
               platform::StopError);
  EXPECT_FALSE(platform_.HasFile("MAIN.bat"));
  EXPECT_EQ(platform_.ReadFile("GAMES\xCE\xB1.bat"), kLoop);
}

TEST_F(RunningBatchTest, ARunningLaunchBatchIsNeverDeleted) {
  DeleteLaunchBatch(platform_.files(), "START", RunningBatch::kKeep);
  EXPECT_EQ(platform_.ReadFile("START.BAT"), kLoop);
  try {
    DeleteLaunchBatch(platform_.files(), "START", RunningBatch::kRefuse);
    FAIL() << "ESC deleted the running loop";
  } catch (const platform::StopError& stop) {
    EXPECT_EQ(stop.report, "Refused to delete the batch file that is running");
  }
  EXPECT_EQ(platform_.ReadFile("START.BAT"), kLoop);
  platform_.WriteFile("MAIN.bat", "WP\r\n");
  DeleteLaunchBatch(platform_.files(), "MAIN", RunningBatch::kRefuse);
  EXPECT_FALSE(platform_.HasFile("MAIN.bat"));
}

}  // namespace
}  // namespace veltro::launcher
#endif
