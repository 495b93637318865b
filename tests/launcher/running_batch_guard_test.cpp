/*
 * Checks that a batch file which is being run is neither replaced nor deleted. The fixture lists
 * the running batches in an environment variable, as the interpreter would, and the tests then
 * call IsRunningBatch, WriteLaunchBatches and DeleteLaunchBatch on a real folder. After a refusal
 * they read the files back, because a loop changed halfway would go on with the wrong lines.
 */
#include "launcher/running_batch_guard.h"

#include <gtest/gtest.h>

#include "launcher/batch_files.h"
#include "platform/running_batches.h"
#include "platform/stop.h"
#include "support/environment.h"
#include "support/host_folder.h"
#include "support/menu_text_printer.h"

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
    folder_.WriteFile("START.BAT", kLoop);
    folder_.WriteFile("GAMES\xCE\xB1.bat", kLoop);
    // The paths are separated by a line feed. START.BAT comes second, so a lookup that read only
    // the first entry would miss it.
    const std::string running =
        (elsewhere_.path() / "OTHER.BAT").string() + "\n" + (folder_.path() / "START.BAT").string();
    testing::SetEnvironment(platform::kRunningBatchesVariable, running);
  }
  ~RunningBatchTest() override { testing::UnsetEnvironment(platform::kRunningBatchesVariable); }

  testing::TemporaryFolder elsewhere_;
  testing::HostFolder folder_;
};

// Existing is not enough to count as running: the GAMES batch is in the folder but not in the
// list. Without the variable, no batch counts as running.
TEST_F(RunningBatchTest, TellsARunningBatchInAnyCaseFromOtherFiles) {
  EXPECT_TRUE(IsRunningBatch(folder_.files(), "start.bat"));
  EXPECT_TRUE(IsRunningBatch(folder_.files(), "START.BAT"));
  EXPECT_FALSE(IsRunningBatch(folder_.files(), "MAIN.bat"));
  EXPECT_FALSE(IsRunningBatch(folder_.files(), "GAMES" + kAlpha + ".bat"));
  testing::UnsetEnvironment(platform::kRunningBatchesVariable);
  EXPECT_FALSE(IsRunningBatch(folder_.files(), "START.bat"));
}

// The launch batch would be START.bat, which differs from the running START.BAT only in case. The
// report gives the name as spelled on disk.
TEST_F(RunningBatchTest, AMenuNamedAfterItsLoopStopsBeforeWritingAnything) {
  try {
    WriteLaunchBatches(folder_.files(), "START", "GAMES" + kAlpha);
    FAIL() << "the launch batch replaced the running loop";
  } catch (const platform::StopError& stop) {
    EXPECT_EQ(stop.report, "Refused to replace the batch file that is running");
    EXPECT_EQ(stop.file, "START.BAT");
  }
  EXPECT_EQ(folder_.ReadFile("START.BAT"), kLoop);
  EXPECT_EQ(folder_.ReadFile("GAMES\xCE\xB1.bat"), kLoop);
}

// Only the loop batch is running here, yet MAIN.bat must not appear either: both names have to be
// checked before the first write, or a refused launch would leave half its files.
TEST_F(RunningBatchTest, ASubmenuLoopBatchThatRunsIsNotReplaced) {
  const std::string running = (folder_.path() / "GAMES\xCE\xB1.bat").string();
  testing::SetEnvironment(platform::kRunningBatchesVariable, running);
  EXPECT_THROW(WriteLaunchBatches(folder_.files(), "MAIN", "GAMES" + kAlpha), platform::StopError);
  EXPECT_FALSE(folder_.HasFile("MAIN.bat"));
  EXPECT_EQ(folder_.ReadFile("GAMES\xCE\xB1.bat"), kLoop);
}

// Both modes leave a running batch in place; kKeep does so silently and kRefuse throws. MAIN.bat,
// which is not running, is deleted even with kRefuse.
TEST_F(RunningBatchTest, ARunningLaunchBatchIsNeverDeleted) {
  DeleteLaunchBatch(folder_.files(), "START", RunningBatch::kKeep);
  EXPECT_EQ(folder_.ReadFile("START.BAT"), kLoop);
  try {
    DeleteLaunchBatch(folder_.files(), "START", RunningBatch::kRefuse);
    FAIL() << "ESC deleted the running loop";
  } catch (const platform::StopError& stop) {
    EXPECT_EQ(stop.report, "Refused to delete the batch file that is running");
  }
  EXPECT_EQ(folder_.ReadFile("START.BAT"), kLoop);
  folder_.WriteFile("MAIN.bat", "WP\r\n");
  DeleteLaunchBatch(folder_.files(), "MAIN", RunningBatch::kRefuse);
  EXPECT_FALSE(folder_.HasFile("MAIN.bat"));
}

}  // namespace
}  // namespace veltro::launcher
#endif
