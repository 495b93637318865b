#include "screen/panels.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "platform/text_screen.h"
#include "screen/colours.h"
#include "screen/test_menus.h"

namespace veltro::screen {
namespace {

using platform::ColourPair;
using platform::kScreenColumns;
using platform::TextScreen;

// The same code as the '\xCD' in the border strings, a double horizontal line in code page 437.
constexpr unsigned char kHorizontal = 205;
constexpr unsigned char kVertical = 186;
// Has to differ from the panels' own colours, or a cell the panel never painted would pass the
// colour checks.
constexpr ColourPair kMarkerColours{2, 0};

// Fills the screen with a marker so that every cell a panel writes can be told apart.
void Mark(TextScreen& screen) {
  screen.SetColours(kMarkerColours);
  // Row 25 gets no marker, so only rows 1 to 24 can be checked for leftover dots.
  for (int row = 1; row <= 24; ++row) {
    screen.Locate(row, 1, false);
    screen.Write(std::string(kScreenColumns, '.'));
  }
}

// Instructions panel

struct TextSetCase {
  const char* name;
  // Held by address, so the set is read when the test runs and not while the list of cases is
  // built.
  const TextSet* lines;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const TextSetCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class ShowInstructionsTest : public ::testing::TestWithParam<TextSetCase> {
 protected:
  TextScreen screen_;
};

TEST_P(ShowInstructionsTest, DrawsThePanelWithLineIOnRowIPlusOneAndBlankRowsBelow) {
  const TextSet lines = *GetParam().lines;
  Mark(screen_);
  // A visible cursor away from the panel's end position, so that the cursor checks below cannot
  // pass by accident.
  screen_.Locate(3, 3, true);
  ShowInstructions(screen_, lines);

  // Offset 47 is column 48, and the 32 characters are two corners, the 12 letters of the caption
  // and 9 line characters on either side.
  EXPECT_EQ(screen_.RowText(1).substr(47, 32),
            "\xC9" + std::string(9, '\xCD') + "Instructions" + std::string(9, '\xCD') + "\xBB");
  EXPECT_EQ(screen_.cell(12, 48).code, 200);
  EXPECT_EQ(screen_.cell(12, 79).code, 188);
  // Row 2 shows line index 0. The text starts one blank after the frame, in column 50, and the
  // inner width of 30 reaches column 78. With a set of five lines, row 7 gives index 5, which is
  // past the end, so 30 blanks are expected there.
  for (int row = 2; row <= 11; ++row) {
    const size_t lineIndex = static_cast<size_t>(row - 2);
    std::string inner = std::string(1, ' ');
    if (lineIndex < lines.size()) inner += lines[lineIndex];
    inner.resize(30, ' ');
    EXPECT_EQ(screen_.RowText(row).substr(48, 30), inner) << "row " << row;
    EXPECT_EQ(screen_.cell(row, 48).code, kVertical);
    EXPECT_EQ(screen_.cell(row, 79).code, kVertical);
  }
  // Every cell of the panel, blanks and frame included, must be painted, while columns 47 and 80
  // on either side keep their dots.
  for (int row = 1; row <= 12; ++row) {
    for (int column = 48; column <= 79; ++column) {
      EXPECT_EQ(screen_.cell(row, column).colours, kInstructionColours)
          << "row " << row << ", column " << column;
    }
    EXPECT_EQ(screen_.cell(row, 47).code, '.') << "row " << row;
    EXPECT_EQ(screen_.cell(row, 80).code, '.') << "row " << row;
  }
  EXPECT_EQ(screen_.cell(13, 48).code, '.');
  EXPECT_EQ(screen_.colours(), kInstructionColours);
  EXPECT_FALSE(screen_.cursor().visible);
  // The last line ends with a line end.
  EXPECT_EQ(screen_.cursor().row, static_cast<int>(lines.size()) + 2);
  // With five lines the last one is on row 6, so its line end leaves the cursor on row 7, column
  // 1.
  EXPECT_EQ(screen_.cursor().column, 1);
}

INSTANTIATE_TEST_SUITE_P(TextSets, ShowInstructionsTest,
                         ::testing::Values(TextSetCase{"Browse", &BrowseText},
                                           TextSetCase{"EditKeys", &EditKeysText},
                                           TextSetCase{"Form", &FormText},
                                           TextSetCase{"SubmenuPrompt", &SubmenuPromptText},
                                           TextSetCase{"SubmenuForm", &SubmenuFormText},
                                           TextSetCase{"DeleteConfirm", &DeleteConfirmText},
                                           TextSetCase{"DeleteRefused", &DeleteRefusedText},
                                           TextSetCase{"SaveRefused", &SaveRefusedText}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShowInstructionsColoursTest, AWriteAfterThePanelWithoutItsOwnColoursIsInOneOnSix) {
  TextScreen screen;
  // Other colours are set first, so the final check can pass only if the panel leaves its own
  // colours behind.
  screen.SetColours(kHighlightColours);
  ShowInstructions(screen, DeleteRefusedText);
  screen.Locate(15, 10, false);
  screen.Write("x");
  EXPECT_EQ(screen.cell(15, 10).colours, kInstructionColours);
}

TEST(ShowInstructionsColoursTest, DeleteRefusedFillsRowsTwoToSixAndLeavesSevenToElevenBlank) {
  TextScreen screen;
  ShowInstructions(screen, DeleteRefusedText);
  // Offset 49 is column 50, where the text begins after the frame and one blank.
  EXPECT_EQ(screen.RowText(2).substr(49, 21), "Delete not permitted.");
  EXPECT_EQ(screen.RowText(6).substr(49, 26), "Press any key to continue.");
  for (int row = 7; row <= 11; ++row) {
    EXPECT_EQ(screen.RowText(row).substr(48, 30), std::string(30, ' ')) << "row " << row;
  }
}

// Information Box

// Rows 20 to 23 as the user sees them: 75 characters and whether they show in alert colours.
struct HelpRow {
  std::string text;
  bool alert;
};

struct HelpCase {
  const char* name;
  // Four lines as the menu stores them, of any length; `rows` gives the same four as 75 characters
  // on the screen.
  store::HelpLines lines;
  std::vector<HelpRow> rows;
};

void PrintTo(const HelpCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

// Fills an expected row up to the box's 75 characters, as in "x" followed by 74 blanks.
std::string Blanks(size_t count) {
  return std::string(count, ' ');
}

class ShowInformationTest : public ::testing::TestWithParam<HelpCase> {
 protected:
  TextScreen screen_;
};

TEST_P(ShowInformationTest, ShowsEachHelpLineSeventyFiveWideInItsOwnColours) {
  auto model = screen::testing::NumberedMenu(6);
  screen::testing::SetHelpLines(model, 5, GetParam().lines);
  Mark(screen_);
  screen_.Locate(3, 3, true);
  ShowInformation(screen_, model, 2, 3);

  EXPECT_EQ(
      screen_.RowText(19).substr(0, 77),
      "\xC9" + std::string(30, '\xCD') + "Information Box" + std::string(30, '\xCD') + "\xBB");
  EXPECT_EQ(screen_.RowText(24).substr(0, 77), "\xC8" + std::string(75, '\xCD') + "\xBC");
  for (int line = 1; line <= 4; ++line) {
    const int row = 19 + line;
    const HelpRow& expected = GetParam().rows.at(static_cast<size_t>(line - 1));
    EXPECT_EQ(screen_.RowText(row).substr(1, 75), expected.text) << "help line " << line;
    const ColourPair colours = expected.alert ? kAlertColours : kInformationColours;
    for (int column = 2; column <= 76; ++column) {
      EXPECT_EQ(screen_.cell(row, column).colours, colours)
          << "help line " << line << ", column " << column;
    }
    EXPECT_EQ(screen_.cell(row, 1).code, kVertical);
    EXPECT_EQ(screen_.cell(row, 77).code, kVertical);
    EXPECT_EQ(screen_.cell(row, 1).colours, kInformationColours);
    EXPECT_EQ(screen_.cell(row, 77).colours, kInformationColours);
  }
  for (int row = 19; row <= 24; ++row) {
    for (int column = 78; column <= kScreenColumns; ++column) {
      EXPECT_EQ(screen_.cell(row, column).code, '.') << "row " << row << ", column " << column;
    }
  }
  EXPECT_EQ(screen_.cell(18, 1).code, '.');
  EXPECT_EQ(screen_.cell(24, 2).code, kHorizontal);
  EXPECT_EQ(screen_.colours(), kInformationColours);
  EXPECT_FALSE(screen_.cursor().visible);
  // The last help line is written without a line end.
  EXPECT_EQ(screen_.cursor().row, 23);
  EXPECT_EQ(screen_.cursor().column, 77);
}

// A line is an alert only if its first two characters are "!!", so " !!" and "! !" are ordinary,
// and the marks stay visible. Longer lines are cut at 75: "!!" and 78 letters keep 73 of the
// letters. Control characters take one cell each and move nothing, so 74 letters with a carriage
// return and a line feed lose only the line feed.
INSTANTIATE_TEST_SUITE_P(
    HelpLines, ShowInformationTest,
    ::testing::Values(
        HelpCase{"Ordinary",
                 {"Runs the word processor.", "line two", " ", "x"},
                 {{"Runs the word processor." + Blanks(51), false},
                  {"line two" + Blanks(67), false},
                  {Blanks(75), false},
                  {"x" + Blanks(74), false}}},
        HelpCase{"AlertAndOrdinaryAlternate",
                 {"!!Back up first", "ordinary", "!!! three marks", "ordinary again"},
                 {{"!!Back up first" + Blanks(60), true},
                  {"ordinary" + Blanks(67), false},
                  {"!!! three marks" + Blanks(60), true},
                  {"ordinary again" + Blanks(61), false}}},
        HelpCase{"OrdinaryThenAlert",
                 {"one", "two", "three", "!!last"},
                 {{"one" + Blanks(72), false},
                  {"two" + Blanks(72), false},
                  {"three" + Blanks(70), false},
                  {"!!last" + Blanks(69), true}}},
        HelpCase{"MarksAlone",
                 {"!!", " !!", "!", "! !"},
                 {{"!!" + Blanks(73), true},
                  {" !!" + Blanks(72), false},
                  {"!" + Blanks(74), false},
                  {"! !" + Blanks(72), false}}},
        HelpCase{"LengthsAroundTheWidth",
                 {std::string(80, 'w'), "", std::string(75, 'f'), "!!" + std::string(78, 'a')},
                 {{std::string(75, 'w'), false},
                  {Blanks(75), false},
                  {std::string(75, 'f'), false},
                  {"!!" + std::string(73, 'a'), true}}},
        HelpCase{"ControlCharacters",
                 {"\t\x07\x0D\x0A tail", "\x1B!!", "!!\x07", std::string(74, 'g') + "\x0D\x0A"},
                 {{"\t\x07\x0D\x0A tail" + Blanks(66), false},
                  {"\x1B!!" + Blanks(72), false},
                  {"!!\x07" + Blanks(72), true},
                  {std::string(74, 'g') + "\x0D", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShowInformationColoursTest, LeavesZeroOnThreeAfterAnAlertLastLine) {
  auto model = screen::testing::NumberedMenu(1);
  screen::testing::SetHelpLines(model, 1, {"a", "b", "c", "!!d"});
  TextScreen screen;
  ShowInformation(screen, model, 1, 0);
  screen.Locate(18, 5, false);
  screen.Write("x");
  EXPECT_EQ(screen.cell(18, 5).colours, kInformationColours);
}

}  // namespace
}  // namespace veltro::screen
