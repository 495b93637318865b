#include "launcher/launch_item.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/key_script.h"
#include "support/memory_files.h"
#include "support/menu_text_printer.h"
#include "support/scripted_platform.h"

namespace veltro::launcher {
namespace {

using platform::Cell;
using platform::ColourPair;
using testing::ScriptedPlatform;

const Text kAlpha(1, static_cast<char>(224));
// These lines are padded with blanks to 25 characters, the full prompt width, because the tests
// compare the whole stretch of the row and not just the words.
const Text kReady1 = " Press a key when ready. ";
const Text kReady2 = " (ESC to cancel action)  ";
const Text kDisk1 = "  Place the disk in the  ";

// Rows and columns count from 1. Inside the border lie rows 15 and 16 and columns 50 to 75, one
// column more than the prompt's 50 to 74.
constexpr int kBoxTop = 14, kBoxLeft = 49, kBoxBottom = 17, kBoxRight = 76;
constexpr int kPromptColumn = 50, kPromptWidth = 25;

// A menu MAIN of three items whose third, on show at cursor row 2 with the list scrolled by
// one, holds `command`.
// The item launched: the last of the three, which holds the command under test.
constexpr int kLaunchedItem = 3;

class LaunchItemTest : public ::testing::Test {
 protected:
  void SetCommand(const Text& command) {
    menu_ = store::Menu();
    menu_.menuName = "MAIN";
    for (const Text& itemCommand : {Text("FIRST"), Text("SECOND"), command}) {
      menu_.AppendItem({" ", itemCommand, {" ", " ", " ", " "}});
    }
  }

  // Runs LaunchItem over `keys`; nothing when it waited for one more key.
  std::optional<LaunchResult> Launch(const std::vector<Key>& keys) {
    platform_.AddKeys(keys);
    try {
      return LaunchItem(platform_, files_, menu_, kLaunchedItem);
    } catch (const testing::ScriptExhausted&) {
      // The screen stays as it was when the key was asked for, and the prompt tests read it in
      // that state.
      return std::nullopt;
    }
  }

  // Turns the column, which counts from 1, into an offset from 0: 25 characters from offset 49,
  // which are columns 50 to 74.
  Text PromptLine(int row) {
    return platform_.screen().RowText(row).substr(kPromptColumn - 1, kPromptWidth);
  }

  std::string Contents(const Text& name) const { return std::string(files_.Read(name).view()); }

  ScriptedPlatform platform_;
  testing::MemoryFiles files_;
  store::Menu menu_;
};

struct PromptCase {
  Text command;
  Text line1;
  Text line2;
};

void PrintTo(const PromptCase& promptCase, std::ostream* out) {
  *out << "command \"" << promptCase.command << "\"";
}

// Takes its parameter through WithParamInterface because LaunchItemTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class LaunchPromptTest : public LaunchItemTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(LaunchPromptTest, ShowsThePromptInSevenOnRedInsideTheBlinkingBox) {
  SetCommand(GetParam().command);
  // An assertion that ends the test, since the checks below mean something only while the prompt
  // is still waiting.
  ASSERT_EQ(Launch({}), std::nullopt);
  EXPECT_EQ(PromptLine(15), GetParam().line1);
  EXPECT_EQ(PromptLine(16), GetParam().line2);
  const auto& screen = platform_.screen();
  for (int column = kPromptColumn; column < kPromptColumn + kPromptWidth; ++column) {
    EXPECT_EQ(screen.cell(15, column).colours, (ColourPair{7, 4})) << column;
    EXPECT_EQ(screen.cell(16, column).colours, (ColourPair{7, 4})) << column;
  }
  // The border's foreground is 23, which is the text's 7 plus 16 for blinking. The prompt's own
  // cells must stay at 7, so that the text does not blink with its box.
  EXPECT_EQ(screen.cell(kBoxTop, kBoxLeft), (Cell{201, {23, 4}}));
  EXPECT_EQ(screen.cell(kBoxBottom, kBoxRight), (Cell{188, {23, 4}}));
  // Row 16, column 75 lies inside the box but to the right of the prompt, so it keeps the box's
  // colours.
  EXPECT_EQ(screen.cell(kBoxBottom - 1, kBoxRight - 1), (Cell{' ', {23, 4}}));
  EXPECT_FALSE(screen.cursor().visible);
}

// A drive other than C, in either case, asks for the disk and shows the letter as typed. Drive C,
// a command without a drive, a lone colon and an empty command ask only for a key.
INSTANTIATE_TEST_SUITE_P(
    Commands, LaunchPromptTest,
    ::testing::Values(PromptCase{"A:\\DIR\\PROG.EXE X", kDisk1, "A: drive and press a key."},
                      PromptCase{"a:\\TOOLS\\T.COM", kDisk1, "a: drive and press a key."},
                      PromptCase{"b:\\X.EXE", kDisk1, "b: drive and press a key."},
                      PromptCase{"D:\\GAMES\\P.EXE", kDisk1, "D: drive and press a key."},
                      PromptCase{"C:\\DOS\\EDIT.COM", kReady1, kReady2},
                      PromptCase{"c:\\X.EXE", kReady1, kReady2},
                      PromptCase{"C:DIR\\X", kReady1, kReady2}, PromptCase{"WP", kReady1, kReady2},
                      PromptCase{"\\UTIL\\X.EXE", kReady1, kReady2},
                      PromptCase{"GAMES" + kAlpha, kReady1, kReady2},
                      PromptCase{"X", kReady1, kReady2}, PromptCase{":", kReady1, kReady2},
                      PromptCase{"", kReady1, kReady2}));

TEST_F(LaunchItemTest, EscErasesTheBoxInOneOnOneAndWritesNothing) {
  SetCommand("A:\\DIR\\PROG.EXE X");
  // A batch from before is put in place, so the test can show that ESC neither replaces nor
  // deletes it.
  files_.Replace("MAIN.bat", "WP\r\n");
  EXPECT_EQ(Launch({testing::kEscKey}), LaunchResult::kCancelled);
  for (int row = kBoxTop; row <= kBoxBottom; ++row) {
    for (int column = kBoxLeft; column <= kBoxRight; ++column) {
      EXPECT_EQ(platform_.screen().cell(row, column).colours, (ColourPair{1, 1}))
          << row << ", " << column;
    }
  }
  EXPECT_EQ(PromptLine(15), Text(kPromptWidth, ' '));
  // The cell just left of the box keeps its colours, so the erasing does not spill over the edge.
  EXPECT_EQ(platform_.screen().cell(kBoxTop, kBoxLeft - 1).colours, (ColourPair{7, 0}));
  EXPECT_EQ(files_.Names(), std::vector<Text>{"MAIN.bat"});
  EXPECT_EQ(Contents("MAIN.bat"), "WP\r\n");
  EXPECT_EQ(platform_.keysLeft(), 0u);
  EXPECT_FALSE(platform_.clearedForLaunch);
}

class LaunchKeyTest : public LaunchItemTest, public ::testing::WithParamInterface<Key> {};

TEST_P(LaunchKeyTest, AnyKeyButEscWritesTheBatchAndClears) {
  SetCommand("C:\\DOS\\EDIT.COM");
  EXPECT_EQ(Launch({GetParam()}), LaunchResult::kLaunched);
  EXPECT_EQ(Contents("MAIN.bat"), "CD \\DOS\r\nEDIT.COM\r\nC:\r\nCD \\\r\n");
  const auto& screen = platform_.screen();
  // The first and last cells checked lie inside and far outside the box: the whole screen is
  // cleared, not only the prompt's area.
  EXPECT_EQ(screen.colours(), (ColourPair{7, 1}));
  EXPECT_EQ(screen.cell(kBoxTop, kBoxLeft), (Cell{' ', {7, 1}}));
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', {7, 1}}));
  EXPECT_TRUE(platform_.clearedForLaunch) << "the launched program starts on a clean screen";
}

INSTANTIATE_TEST_SUITE_P(Keys, LaunchKeyTest,
                         ::testing::Values(testing::kEnterKey, OrdinaryKey('y'), OrdinaryKey(0),
                                           testing::kUpKey, testing::kDownKey, testing::kF1Key,
                                           ExtendedKey(keys::kEscape.code)));

TEST_F(LaunchItemTest, ASubmenuItemWritesItsLaunchBatchAndItsLoopBatch) {
  SetCommand("GAMES" + kAlpha);
  EXPECT_EQ(Launch({OrdinaryKey(' ')}), LaunchResult::kLaunched);
  EXPECT_EQ(Contents("MAIN.bat"), "GAMES\xE0.bat\r\nC:\r\nCD \\\r\n");
  EXPECT_EQ(Contents("GAMES" + kAlpha + ".bat"),
            ":ravix\r\n@echo off\r\nc:\\veltro GAMES\xE0\xE0\r\n"
            "if exist GAMES\xE0\xE0.bat call GAMES\xE0\xE0.bat\r\n"
            "if exist GAMES\xE0\xE0.bat goto ravix\r\n");
  EXPECT_EQ(files_.Names(), (std::vector<Text>{"GAMES" + kAlpha + ".bat", "MAIN.bat"}));
}

// A sub-menu command from a menu file that the form would never have stored: on ENTER the box
// says why instead of asking for a key, with the tone; the next key, whichever, erases it, and
// nothing is written.
struct RefusalCase {
  Text command;
  Text reason;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) {
  *out << "command \"" << refusal.command << "\"";
}

class SubmenuRefusalTest : public LaunchItemTest,
                           public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SubmenuRefusalTest, SaysWhyWithTheToneAndWritesNothing) {
  SetCommand(GetParam().command);
  files_.Replace("MAIN.bat", "WP\r\n");
  ASSERT_EQ(Launch({}), std::nullopt);
  EXPECT_EQ(PromptLine(15), " Sub-menu name refused:  ");
  EXPECT_EQ(PromptLine(16), GetParam().reason);
  EXPECT_EQ(platform_.sounds, std::vector<std::string>{"tone"});
  EXPECT_EQ(platform_.screen().cell(kBoxTop, kBoxLeft), (Cell{201, {23, 4}}));

  EXPECT_EQ(Launch({OrdinaryKey('y')}), LaunchResult::kRefused);
  EXPECT_EQ(PromptLine(15), Text(kPromptWidth, ' '));
  EXPECT_EQ(platform_.screen().cell(kBoxTop, kBoxLeft).colours, (ColourPair{1, 1}));
  EXPECT_EQ(files_.Names(), std::vector<Text>{"MAIN.bat"});
  EXPECT_EQ(Contents("MAIN.bat"), "WP\r\n");
  EXPECT_FALSE(platform_.clearedForLaunch);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SubmenuRefusalTest,
    ::testing::Values(RefusalCase{"S$(id >PWNED)" + kAlpha, " it holds a blank        "},
                      RefusalCase{"S$(id>PWNED)" + kAlpha, " it holds \">\"            "},
                      RefusalCase{"..\\..\\ESC" + kAlpha, " it climbs out with \"..\" "},
                      RefusalCase{"C:\\MENUS\\..\\..\\UP" + kAlpha, " it climbs out with \"..\" "},
                      RefusalCase{"MENUS/GAMES" + kAlpha, " it holds \"/\"            "},
                      RefusalCase{"../ESC" + kAlpha, " it holds \".\"            "},
                      RefusalCase{"100%" + kAlpha, " it holds \"%\"            "},
                      RefusalCase{"A\tB" + kAlpha, " it holds a control code "},
                      RefusalCase{"MENUS\\" + kAlpha, " it has no name          "},
                      RefusalCase{kAlpha + kAlpha, " it has no name          "}));

// What the form stores, and a folder in front of the name, launch as before.
TEST_F(LaunchItemTest, ASubmenuInAFolderIsNotRefused) {
  SetCommand("C:\\MENUS\\GAMES" + kAlpha);
  ASSERT_EQ(Launch({}), std::nullopt);
  EXPECT_EQ(PromptLine(15), kReady1);
  EXPECT_TRUE(platform_.sounds.empty());
}

// The menu name already carries two marks, as when a sub-menu's loop starts veltro. The batch must
// get exactly this name, since the loop looks for it.
TEST_F(LaunchItemTest, TheLaunchBatchIsNamedAfterTheMenuNameGiven) {
  SetCommand("WP");
  menu_.menuName = "GAMES" + kAlpha + kAlpha;
  EXPECT_EQ(Launch({testing::kEnterKey}), LaunchResult::kLaunched);
  EXPECT_EQ(Contents("GAMES" + kAlpha + kAlpha + ".bat"), "WP\r\nC:\r\nCD \\\r\n");
}

}  // namespace
}  // namespace veltro::launcher
