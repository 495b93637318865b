#include <gtest/gtest.h>

#include "platform/stop.h"
#include "shell/menu_shell.h"
#include "store/menu_file.h"
#include "support/key_script.h"
#include "support/scripted_platform.h"

namespace veltro::shell {
namespace {

using platform::ColourPair;
using testing::ScriptedPlatform;

const std::string kTwoItemMenu =
    "2\r\nFirst\r\nCMD1\r\nhelp 1a\r\nhelp 1b\r\nhelp 1c\r\nhelp 1d\r\n"
    "Second\r\nCMD2\r\n!!alert 2a\r\nhelp 2b\r\nhelp 2c\r\nhelp 2d\r\n";

class MainLoopTest : public ::testing::Test {
 protected:
  // Starts the menu MAIN and runs the main loop over `keys`; returns the exit status when the
  // program ended, or -1 when it was left waiting for one more key.
  int Run(const std::vector<Key>& keys) {
    platform_.AddKeys(keys);
    model_.menuName = "MAIN";
    try {
      auto file = store::OpenMenuFile(platform_.files(), model_.menuName);
      StartUp(platform_, model_, file);
      MainKeyLoop(platform_, model_);
    } catch (const platform::ProgramEnd& end) {
      return end.status;
    } catch (const testing::ScriptExhausted&) {
      return -1;
    }
  }

  std::string Row(int row) { return platform_.screen().RowText(row); }

  ScriptedPlatform platform_;
  store::MenuModel model_;
};

TEST_F(MainLoopTest, StartUpSetsThePaletteAndWaitsWithTheCursorHiddenAt24_1) {
  platform_.WriteFile("MAIN.mnu", kTwoItemMenu);
  EXPECT_EQ(Run({}), -1);
  const auto& screen = platform_.screen();
  EXPECT_EQ(screen.palette(1), 8);
  EXPECT_EQ(screen.palette(6), 7);
  EXPECT_EQ(screen.cursor().row, 24);
  EXPECT_EQ(screen.cursor().column, 1);
  EXPECT_FALSE(screen.cursor().visible);
  EXPECT_EQ(screen.cell(2, 3).colours, (ColourPair{15, 5}));
  EXPECT_EQ(Row(2).substr(2, 5), "First");
  EXPECT_EQ(Row(20).substr(1, 7), "help 1a");
  EXPECT_EQ(screen.cell(18, 10).colours, (ColourPair{7, 1}));
}

TEST_F(MainLoopTest, IgnoredKeysChangeNothingAndMakeNoSound) {
  platform_.WriteFile("MAIN.mnu", kTwoItemMenu);
  Run({ExtendedKey(keys::kLeft), ExtendedKey(keys::kRight), ExtendedKey(keys::kHome),
       ExtendedKey(keys::kEnd), ExtendedKey(61), OrdinaryKey('x'), OrdinaryKey(0)});
  EXPECT_EQ(model_.cursorRow, 1);
  EXPECT_TRUE(platform_.sounds.empty());
  EXPECT_EQ(platform_.keysLeft(), 0u);
}

TEST_F(MainLoopTest, DownShowsTheNextItemsHelpAndItsAlertLine) {
  platform_.WriteFile("MAIN.mnu", kTwoItemMenu);
  Run({testing::kDownKey});
  EXPECT_EQ(model_.cursorRow, 2);
  EXPECT_EQ(Row(20).substr(1, 10), "!!alert 2a");
  EXPECT_EQ(platform_.screen().cell(20, 76).colours, (ColourPair{7, 4}));
  EXPECT_EQ(platform_.screen().cell(3, 3).colours, (ColourPair{15, 5}));
  EXPECT_EQ(platform_.screen().cell(2, 3).colours, (ColourPair{0, 7}));
}

TEST_F(MainLoopTest, EscClearsInSevenOnBlackDeletesTheLaunchBatchAndEndsWithZero) {
  platform_.WriteFile("MAIN.mnu", kTwoItemMenu);
  platform_.WriteFile("MAIN.bat", "WP\r\n");
  EXPECT_EQ(Run({testing::kEscKey}), 0);
  EXPECT_FALSE(platform_.HasFile("MAIN.bat"));
  EXPECT_EQ(platform_.screen().cell(12, 40), (platform::Cell{' ', {7, 0}}));
  EXPECT_EQ(platform_.screen().cell(1, 2), (platform::Cell{' ', {7, 0}}));
}

TEST_F(MainLoopTest, EscWithoutALaunchBatchStillEndsWithZero) {
  platform_.WriteFile("MAIN.mnu", kTwoItemMenu);
  EXPECT_EQ(Run({testing::kEscKey}), 0);
  EXPECT_TRUE(platform_.sounds.empty());
}

TEST_F(MainLoopTest, EnterThenEscAtThePromptStaysInTheLoop) {
  platform_.WriteFile("MAIN.mnu", kTwoItemMenu);
  EXPECT_EQ(Run({testing::kDownKey, testing::kEnterKey, testing::kEscKey}), -1);
  EXPECT_EQ(model_.cursorRow, 2);
  EXPECT_FALSE(platform_.HasFile("MAIN.bat"));
  EXPECT_EQ(platform_.screen().cell(3, 3).colours, (ColourPair{15, 5}));
}

TEST_F(MainLoopTest, F2ThenEscRestoresThePanelColourAndTheBrowsingText) {
  platform_.WriteFile("MAIN.mnu", kTwoItemMenu);
  EXPECT_EQ(Run({testing::kF2Key, testing::kEscKey}), -1);
  EXPECT_EQ(platform_.screen().palette(6), 7);
  EXPECT_EQ(Row(3).substr(49, 28), "highlight the item you want.");
  EXPECT_EQ(platform_.ReadFile("MAIN.mnu"), kTwoItemMenu);
}

TEST_F(MainLoopTest, AMissingMenuFileStopsBeforeTheScreenIsTouched) {
  model_.menuName = "NONE";
  try {
    store::OpenMenuFile(platform_.files(), model_.menuName);
    FAIL() << "the open did not stop";
  } catch (const platform::StopError& stop) {
    EXPECT_EQ(stop.report, "File not found");
    EXPECT_EQ(stop.file, "NONE.mnu");
  }
  EXPECT_EQ(platform_.screen().palette(1), 1);
}

}  // namespace
}  // namespace veltro::shell
