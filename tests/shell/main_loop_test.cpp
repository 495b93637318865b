#include <gtest/gtest.h>

#include "editor/editor_fixture.h"
#include "platform/files.h"
#include "platform/stop.h"
#include "shell/menu_shell.h"
#include "store/menu_file.h"
#include "support/key_script.h"
#include "support/memory_files.h"
#include "support/menu_text_printer.h"
#include "support/scripted_platform.h"

namespace veltro::shell {
namespace {

using platform::ColourPair;
using testing::ScriptedPlatform;

// A count line, then six lines for each item: title, command and four help lines. The count must
// stay the single first character, because a load failure case replaces it through substr(1).
const std::string kTwoItemMenu =
    "2\r\nFirst\r\nCMD1\r\nhelp 1a\r\nhelp 1b\r\nhelp 1c\r\nhelp 1d\r\n"
    "Second\r\nCMD2\r\n!!alert 2a\r\nhelp 2b\r\nhelp 2c\r\nhelp 2d\r\n";

class MainLoopTest : public ::testing::Test {
 protected:
  // Starts the menu MAIN and runs the main loop over `keys`; returns the exit status when the
  // program ended, or -1 when it was left waiting for one more key.
  int Run(const std::vector<Key>& keys, const Text& menuName = "MAIN") {
    platform_.AddKeys(keys);
    model_.menuName = menuName;
    try {
      // Only ScriptExhausted is caught below, so a StopError from the open or the load passes
      // through Run to the test, as StartUpLoadFailureTest needs.
      auto file = store::OpenMenuFile(files_, model_.menuName);
      highlight_ = StartUp(platform_, model_, file);
      return MainKeyLoop(platform_, files_, model_, highlight_);
    } catch (const testing::ScriptExhausted&) {
      return -1;
    }
  }

  // The text is indexed from 0 while cell() counts columns from 1: substr(2, 5) takes columns 3 to
  // 7.
  std::string Row(int row) { return platform_.screen().RowText(row); }
  std::string Contents(const Text& name) const { return std::string(files_.Read(name).view()); }

  ScriptedPlatform platform_;
  testing::MemoryFiles files_;
  store::Menu model_;
  browse::BrowseState highlight_;
};

TEST_F(MainLoopTest, StartUpSetsThePaletteAndWaitsWithTheCursorHiddenAt24_1) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  // With no keys the first wait throws, so the checks below see the screen exactly as start-up
  // left it.
  EXPECT_EQ(Run({}), -1);
  const auto& screen = platform_.screen();
  EXPECT_EQ(screen.palette(1), 8);
  EXPECT_EQ(screen.palette(6), 7);
  EXPECT_EQ(screen.cursor().row, 24);
  EXPECT_EQ(screen.cursor().column, 1);
  EXPECT_FALSE(screen.cursor().visible);
  // Item 1 stands on screen row 2, so the highlight of cursorRow n is on row n + 1. 15 on 5 marks
  // the highlighted item, 0 on 7 the others.
  EXPECT_EQ(screen.cell(2, 3).colours, (ColourPair{15, 5}));
  EXPECT_EQ(Row(2).substr(2, 5), "First");
  EXPECT_EQ(Row(20).substr(1, 7), "help 1a");
  EXPECT_EQ(screen.cell(18, 10).colours, (ColourPair{7, 1}));
}

// The screen of MAIN on kTwoItemMenu as the main loop leaves it waiting after `keys`.
platform::TextScreen ScreenAfter(const std::vector<Key>& keys) {
  ScriptedPlatform platform(keys);
  const testing::MemoryFiles files;
  files.Replace("MAIN.mnu", kTwoItemMenu);
  store::Menu model;
  model.menuName = "MAIN";
  auto file = store::OpenMenuFile(files, model.menuName);
  browse::BrowseState highlight = StartUp(platform, model, file);
  // The keys given must leave the loop waiting: a sequence that ends the program throws nothing
  // and fails here.
  EXPECT_THROW(static_cast<void>(MainKeyLoop(platform, files, model, highlight)),
               testing::ScriptExhausted);
  // Returned by value, since the platform that owns the screen ends with this function.
  return platform.screen();
}

// A cell holds its character and its colours, so text redrawn in the wrong colours fails too. The
// palette and the cursor are no part of the cells and need their own checks.
void ExpectSameScreen(const platform::TextScreen& actual, const platform::TextScreen& expected) {
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      EXPECT_EQ(actual.cell(row, column), expected.cell(row, column)) << row << ", " << column;
    }
  }
  EXPECT_EQ(actual.paletteEntries(), expected.paletteEntries());
  EXPECT_EQ(actual.cursor().row, expected.cursor().row);
  EXPECT_EQ(actual.cursor().column, expected.cursor().column);
  EXPECT_EQ(actual.cursor().visible, expected.cursor().visible);
}

// Besides keys without an action, the ordinary keys whose codes are the scan codes of Up, Down,
// F1 and F2 ("H", "P", ";", "<"), and extended keys whose scan codes are those of ENTER and ESC.
TEST_F(MainLoopTest, IgnoredKeysChangeNothingAndMakeNoSound) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  const std::vector<Key> ignored = {keys::kLeft,
                                    keys::kRight,
                                    keys::kHome,
                                    keys::kEnd,
                                    ExtendedKey(61),
                                    OrdinaryKey('x'),
                                    OrdinaryKey(0),
                                    OrdinaryKey(keys::kUp.code),
                                    OrdinaryKey(keys::kDown.code),
                                    OrdinaryKey(keys::kF1.code),
                                    OrdinaryKey(keys::kF2.code),
                                    ExtendedKey(keys::kEnter.code),
                                    ExtendedKey(keys::kEscape.code)};
  EXPECT_EQ(Run(ignored), -1);
  EXPECT_EQ(highlight_.cursorRow, 1);
  EXPECT_TRUE(platform_.sounds.empty());
  EXPECT_EQ(platform_.keysLeft(), 0u);
  EXPECT_FALSE(files_.Exists("MAIN.bat"));
  ExpectSameScreen(platform_.screen(), ScreenAfter({}));
}

TEST_F(MainLoopTest, F1DrawsTheInformationBoxAgainAndChangesNothingElse) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  EXPECT_EQ(Run({testing::kDownKey, testing::kF1Key}), -1);
  EXPECT_EQ(highlight_.cursorRow, 2);
  EXPECT_TRUE(platform_.sounds.empty());
  // The expected screen comes from Down alone, so whatever F1 draws has to match what was already
  // there.
  ExpectSameScreen(platform_.screen(), ScreenAfter({testing::kDownKey}));
}

TEST_F(MainLoopTest, DownShowsTheNextItemsHelpAndItsAlertLine) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  Run({testing::kDownKey});
  EXPECT_EQ(highlight_.cursorRow, 2);
  EXPECT_EQ(Row(20).substr(1, 10), "!!alert 2a");
  // The alert text ends at column 11. Checking column 76 shows that the alert colours run on along
  // the row behind it.
  EXPECT_EQ(platform_.screen().cell(20, 76).colours, (ColourPair{7, 4}));
  EXPECT_EQ(platform_.screen().cell(3, 3).colours, (ColourPair{15, 5}));
  EXPECT_EQ(platform_.screen().cell(2, 3).colours, (ColourPair{0, 7}));
}

// The screen's cursor stays hidden at 24,1; the console's own cursor rests at the start of the
// highlight bar, where a screen reader that follows it reads the chosen item.
TEST_F(MainLoopTest, TheHiddenCursorRestsAtTheStartOfTheHighlightBar) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  Run({});
  EXPECT_EQ(platform_.hiddenCursorRest, (std::pair{2, 3}));
  Run({testing::kDownKey});
  EXPECT_EQ(platform_.hiddenCursorRest, (std::pair{3, 3}));
  EXPECT_EQ(platform_.screen().cursor().row, 24);
  EXPECT_FALSE(platform_.screen().cursor().visible);
}

TEST_F(MainLoopTest, EscClearsInSevenOnBlackDeletesTheLaunchBatchAndEndsWithZero) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  // A batch file from an earlier launch; without it the check that ESC deletes it would pass
  // trivially.
  files_.Replace("MAIN.bat", "WP\r\n");
  EXPECT_EQ(Run({testing::kEscKey}), 0);
  EXPECT_FALSE(files_.Exists("MAIN.bat"));
  EXPECT_EQ(platform_.screen().cell(12, 40), (platform::Cell{' ', {7, 0}}));
  EXPECT_EQ(platform_.screen().cell(1, 2), (platform::Cell{' ', {7, 0}}));
  EXPECT_FALSE(platform_.clearedForLaunch) << "what ran before the menu stays on show";
}

TEST_F(MainLoopTest, EscWithoutALaunchBatchStillEndsWithZero) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  // MAIN.bat was never written here, so deleting the batch must accept a file that is not there.
  EXPECT_EQ(Run({testing::kEscKey}), 0);
  EXPECT_TRUE(platform_.sounds.empty());
}

TEST_F(MainLoopTest, EnterThenEscAtThePromptStaysInTheLoop) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  // The prompt takes the ESC. Had it reached the main loop, Run would return 0 instead of -1.
  EXPECT_EQ(Run({testing::kDownKey, testing::kEnterKey, testing::kEscKey}), -1);
  EXPECT_EQ(highlight_.cursorRow, 2);
  EXPECT_FALSE(files_.Exists("MAIN.bat"));
  EXPECT_EQ(platform_.screen().cell(3, 3).colours, (ColourPair{15, 5}));
}

TEST_F(MainLoopTest, ARefusedSubmenuLaunchKeepsTheMenuAndEscStillEndsWithZero) {
  files_.Replace("MAIN.mnu",
                 "2\r\nFirst\r\nCMD1\r\n\r\n\r\n\r\n\r\nUp\r\n..\\..\\ESC\xE0\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(Run({testing::kDownKey, testing::kEnterKey, testing::kEnterKey, testing::kUpKey}), -1);
  EXPECT_EQ(platform_.Count("tone"), 1);
  EXPECT_EQ(highlight_.cursorRow, 1);
  EXPECT_EQ(files_.Names(), std::vector<Text>{"MAIN.mnu"});
  EXPECT_EQ(Run({testing::kEscKey}), 0);
}

TEST_F(MainLoopTest, AConfirmedLaunchEndsTheLoopWithZeroAndLeavesTheLaunchBatch) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  EXPECT_EQ(Run({testing::kDownKey, testing::kEnterKey, OrdinaryKey('y')}), 0);
  // The second item's command comes first, followed by the lines that go back to the root of C:.
  EXPECT_EQ(Contents("MAIN.bat"), "CMD2\r\nC:\r\nCD \\\r\n");
  // A launch leaves the screen in 7 on 1, whereas ESC leaves it in 7 on 0.
  EXPECT_EQ(platform_.screen().cell(12, 40), (platform::Cell{' ', {7, 1}}));
}

TEST_F(MainLoopTest, F2ThenEscRestoresThePanelColourAndTheBrowsingText) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  EXPECT_EQ(Run({testing::kF2Key, testing::kEscKey}), -1);
  // Edit mode sets entry 6 to 27, as F2ShowsTheMenuAsItsFileNowHoldsIt checks, so 7 means that
  // browsing has its colour back.
  EXPECT_EQ(platform_.screen().palette(6), 7);
  EXPECT_EQ(Row(3).substr(49, 28), "highlight the item you want.");
  EXPECT_EQ(Contents("MAIN.mnu"), kTwoItemMenu);
}

// Another process has its form open on the menu: F2 sounds the tone and changes nothing but the
// last line of the Instructions panel, which says why until the next key.
TEST_F(MainLoopTest, F2WhileAnotherProcessChangesTheMenuIsRefusedWithTheTone) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  const platform::Files& otherProcess = files_;  // the folder as another process sees it
  const auto held = otherProcess.TryLock("MAIN.mnu");
  ASSERT_TRUE(held.has_value());
  EXPECT_EQ(Run({testing::kDownKey, testing::kF2Key}), -1);
  EXPECT_EQ(platform_.sounds, std::vector<std::string>{"tone"});
  EXPECT_EQ(platform_.screen().palette(6), 7);
  EXPECT_EQ(Row(3).substr(49, 28), "highlight the item you want.");
  EXPECT_EQ(Row(11).substr(49, 29), "Someone else is changing it. ");
  EXPECT_EQ(highlight_.cursorRow, 2);
}

// The note of a refused F2 stays until the next key, whatever key it is; then the panel is as
// it was before F2.
TEST_F(MainLoopTest, ARefusedF2OnAReadOnlyMenuSaysSoUntilTheNextKey) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  EXPECT_EQ(Run({}), -1);
  const std::string browsingPanel = Row(11);
  const ColourPair waitingColours = platform_.screen().colours();
  files_.MakeReadOnly("MAIN.mnu");
  platform_.AddKeys({testing::kF2Key});
  EXPECT_THROW(static_cast<void>(MainKeyLoop(platform_, files_, model_, highlight_)),
               testing::ScriptExhausted);
  EXPECT_EQ(Row(11).substr(49, 29), "Menu is read-only for you.   ");
  EXPECT_EQ(platform_.screen().cell(11, 50).colours, (ColourPair{1, 6}));
  EXPECT_EQ(platform_.screen().colours(), waitingColours);
  for (const Key& next : {testing::kF1Key, OrdinaryKey('x')}) {
    platform_.AddKeys({testing::kF2Key, next});
    EXPECT_THROW(static_cast<void>(MainKeyLoop(platform_, files_, model_, highlight_)),
                 testing::ScriptExhausted);
    EXPECT_EQ(Row(11), browsingPanel);
    EXPECT_EQ(platform_.screen().colours(), waitingColours);
  }
  EXPECT_EQ(platform_.sounds, std::vector<std::string>(3, "tone"));
  EXPECT_EQ(Contents("MAIN.mnu"), kTwoItemMenu);
}

// The menu file was removed while the form was open: the save is refused, the typed change stays
// on the screen and in memory, and F2 then sounds the tone and says the file is gone. ESC ends as
// usual.
TEST_F(MainLoopTest, AMenuFileRemovedWhileTheFormIsOpenLeavesTheMenuInUse) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  editor::testing::RecordingPlatform platform;
  platform.AddKeys({testing::kF2Key, OrdinaryKey('c'), OrdinaryKey('X'), testing::kEscKey,
                    OrdinaryKey('k'), testing::kF2Key, OrdinaryKey('k'), testing::kEscKey});
  // Browsing waits for input otherwise: the waits for a key are edit mode's and the panel's.
  platform.AtWait(2, [&] { files_.Delete("MAIN.mnu"); });
  model_.menuName = "MAIN";
  auto file = store::OpenMenuFile(files_, model_.menuName);
  highlight_ = StartUp(platform, model_, file);
  EXPECT_EQ(MainKeyLoop(platform, files_, model_, highlight_), 0);
  EXPECT_EQ(platform.keysLeft(), 0u);
  EXPECT_EQ(platform.sounds, (std::vector<std::string>{"tone", "tone"}));
  const auto panelLine = [&](size_t wait) {
    return platform.screensAtWait.at(wait).RowText(2).substr(49, 22);
  };
  EXPECT_EQ(panelLine(3), "Your change was not sa");
  EXPECT_EQ(panelLine(4), "The menu file is gone:");
  EXPECT_EQ(platform.screensAtWait.at(4).RowText(2).substr(2, 5), "Xirst");
  EXPECT_EQ(model_.title(1), "Xirst");
  EXPECT_TRUE(files_.Names().empty());
}

// Another process saved the menu meanwhile: F2 shows its items before edit mode asks for a key.
TEST_F(MainLoopTest, F2ShowsTheMenuAsItsFileNowHoldsIt) {
  files_.Replace("MAIN.mnu", kTwoItemMenu);
  EXPECT_EQ(Run({testing::kDownKey}), -1);
  files_.Replace("MAIN.mnu", "1\r\nOnly\r\nCMD\r\nonly help\r\n\r\n\r\n\r\n");
  platform_.AddKeys({testing::kF2Key});
  EXPECT_THROW(static_cast<void>(MainKeyLoop(platform_, files_, model_, highlight_)),
               testing::ScriptExhausted);
  EXPECT_EQ(model_.itemCount(), 1);
  EXPECT_EQ(highlight_.cursorRow, 1);
  EXPECT_EQ(Row(2).substr(2, 5), "Only ");
  EXPECT_EQ(Row(3).substr(2, 6), "      ");
  EXPECT_EQ(platform_.screen().cell(2, 3).colours, (ColourPair{15, 5}));
  EXPECT_EQ(Row(20).substr(1, 9), "only help");
  EXPECT_EQ(platform_.screen().palette(6), 27);
  EXPECT_TRUE(platform_.sounds.empty());
}

TEST_F(MainLoopTest, AnEmptyMenuNameReadsDotMnuAndEscDeletesDotBat) {
  files_.Replace(".mnu", kTwoItemMenu);
  files_.Replace(".bat", "WP\r\n");
  EXPECT_EQ(Run({testing::kEscKey}, ""), 0);
  EXPECT_EQ(model_.title(2), "Second");
  EXPECT_FALSE(files_.Exists(".bat"));
}

struct LoadFailureCase {
  const char* cause;
  std::string bytes;
  std::string report;
};

// GoogleTest finds this through the argument's namespace; without it a failing case would be shown
// as raw bytes.
void PrintTo(const LoadFailureCase& c, std::ostream* os) {
  *os << c.cause;
}

// MainLoopTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class StartUpLoadFailureTest : public MainLoopTest,
                               public ::testing::WithParamInterface<LoadFailureCase> {};

// Only the open comes before the screen is set up: every other load failure stops on the
// screen already cleared to 7 on 1, with the palette set and 0 on 7 the current colours.
TEST_P(StartUpLoadFailureTest, StopsOnTheClearedScreen) {
  files_.Replace("MAIN.mnu", GetParam().bytes);
  try {
    Run({});
    // Does not return, unlike FAIL, so the screen is still checked after a missing stop.
    ADD_FAILURE() << GetParam().cause << ": no stop";
  } catch (const platform::StopError& stop) {
    EXPECT_EQ(stop.report, GetParam().report);
  }
  const auto& screen = platform_.screen();
  EXPECT_EQ(screen.palette(1), 8);
  EXPECT_EQ(screen.palette(6), 7);
  EXPECT_EQ(screen.colours(), (ColourPair{0, 7}));
  for (const int row : {1, 2, 12, 24}) {
    for (const int column : {1, 2, 19, 40, 79}) {
      EXPECT_EQ(screen.cell(row, column), (platform::Cell{' ', {7, 1}})) << row << ", " << column;
    }
  }
}

// The second case turns the count 2 into 3: three items need 18 lines after the count and only 12
// follow, so the read runs off the end. In the third the search for a count line does the same.
INSTANTIATE_TEST_SUITE_P(
    MenuFiles, StartUpLoadFailureTest,
    ::testing::Values(LoadFailureCase{"a count of 0", "0\r\n", "Subscript out of range"},
                      LoadFailureCase{"fewer records than the count", "3" + kTwoItemMenu.substr(1),
                                      "Input past end of file"},
                      LoadFailureCase{"only comment lines", "*\r\n", "Input past end of file"}));

TEST_F(MainLoopTest, AMissingMenuFileStopsBeforeTheScreenIsTouched) {
  model_.menuName = "NONE";
  try {
    store::OpenMenuFile(files_, model_.menuName);
    FAIL() << "the open did not stop";
  } catch (const platform::StopError& stop) {
    EXPECT_EQ(stop.report, "File not found");
    EXPECT_EQ(stop.file, "NONE.mnu");
  }
  // Start-up would have set entry 1 to 8; here it still has its initial 1.
  EXPECT_EQ(platform_.screen().palette(1), 1);
}

}  // namespace
}  // namespace veltro::shell
