/*
 * Compares the instruction texts with a table of expected lines, and checks that each line fits
 * the panel that shows them. Two parameterised tests run over the same table, one for exact
 * content and one for the width limits. A separate test looks at the arrow characters byte by
 * byte, since they are control codes that are easily lost in an edit.
 */
#include "screen/text_sets.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace veltro::screen {
namespace {

// The length is written out although the text has one, so a trailing blank lost from both the set
// and this table still fails the test.
struct Line {
  // Views a string literal, which lives as long as the program, so the table owns no text.
  std::string_view text;
  size_t length;
};

struct TextSetCase {
  const char* name;
  const TextSet* set;
  std::vector<Line> lines;
};

void PrintTo(const TextSetCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

// Each line's text with the length the table gives it, so that a lost trailing blank shows.
const std::vector<TextSetCase> kTextSets = {
    {"BrowseText",
     &BrowseText,
     {{"Use the arrow keys (\x18 \x19) to", 27},
      {"highlight the item you want.", 28},
      {" ", 1},
      {"Then press the ENTER key.", 25},
      {" ", 1},
      {"Press the ESC key to quit.", 26},
      {" ", 1},
      {"Use the F2 key to edit", 22},
      {"this menu.            ", 22},
      {" ", 1}}},
    {"EditKeysText",
     &EditKeysText,
     {{"Press one of the following", 26},
      {"keys:", 5},
      {" ", 1},
      {"C - Change highlighted item.", 28},
      {"D - Delete highlighted item. ", 29},
      {"A - add an item After", 21},
      {"    the highlighted one.", 24},
      {"B - add an item Before", 22},
      {"    the highlighted one.", 24},
      {"ESC - no more editing.", 22}}},
    {"FormText",
     &FormText,
     {{"Use the TAB key to move", 23},
      {"from box to box.", 16},
      {" ", 1},
      {"Press ESC when finished.", 24},
      {"                    ", 20},
      {"Enter the entire command", 24},
      {"with drive ID and path in", 25},
      {"the COMMAND LINE box. ", 22},
      {"example:               ", 23},
      {"  C:\\sample.exe params", 22}}},
    {"SubmenuPromptText",
     &SubmenuPromptText,
     {{"Press M if you want to ", 23},
      {"add a sub-menu item.", 20},
      {"Press ESC to exit. ", 19},
      {"Otherwise press any other", 25},
      {"key.", 4}}},
    {"SubmenuFormText",
     &SubmenuFormText,
     {{"Use the TAB key to move", 23},
      {"from box to box.", 16},
      {" ", 1},
      {"Press ESC when finished.", 24},
      {"                    ", 20},
      {"Enter the name of the", 21},
      {"sub-menu in the MENU box.", 25}}},
    {"DeleteConfirmText",
     &DeleteConfirmText,
     {{"Press any key if you   ", 23},
      {"are sure that you want", 22},
      {"to delete this item.", 20},
      {"Otherwise press the ESC  ", 25},
      {"key.", 4}}},
    {"DeleteRefusedText",
     &DeleteRefusedText,
     {{"Delete not permitted.", 21},
      {"You must have at least", 22},
      {"one item in your menu.", 22},
      {" ", 1},
      {"Press any key to continue.", 26}}},
};

// Holds no state; the case alone decides what is checked.
class TextSetTest : public ::testing::TestWithParam<TextSetCase> {};

TEST_P(TextSetTest, HoldsItsLinesExactlyWithTheirLengths) {
  const TextSetCase& expected = GetParam();
  const TextSet set = *expected.set;
  // Stops the test on a different count, because the loop below would otherwise index past the end
  // of the shorter list.
  ASSERT_EQ(set.size(), expected.lines.size());
  for (size_t i = 0; i < set.size(); ++i) {
    EXPECT_EQ(set[i], expected.lines[i].text) << "line " << i + 1;
    // For example, "this menu." is 10 characters and its 12 trailing blanks make the 22 of the
    // table.
    EXPECT_EQ(set[i].size(), expected.lines[i].length) << "line " << i + 1;
  }
}

// Text starts in column 50, so 29 characters end in column 78, just before the frame in column 79.
// A row meant to look empty holds a single blank, which is why the lower limit is 1.
TEST_P(TextSetTest, EveryLineFitsThePanelAndNoneIsEmpty) {
  for (const std::string_view line : *GetParam().set) {
    EXPECT_GE(line.size(), 1u);
    EXPECT_LE(line.size(), 29u) << "\"" << line << "\" would pass column 78";
  }
}

// The cases are taken from the table, so a set added there gets both tests. Its name becomes part
// of the test name and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllSets, TextSetTest, ::testing::ValuesIn(kTextSets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BrowseTextTest, TheFirstLineHoldsTheArrowsBetweenTheParentheses) {
  const std::string_view first = BrowseText[0];
  const size_t open = first.find('(');
  // Without a match `open` + 1 would wrap round to 0 and the checks below would read the start of
  // the line.
  ASSERT_NE(open, std::string_view::npos);
  // Codes 24 and 25 are the up and down arrows of code page 437, written as \x18 and \x19 in the
  // table.
  EXPECT_EQ(static_cast<unsigned char>(first[open + 1]), 24);
  EXPECT_EQ(first[open + 2], ' ');
  EXPECT_EQ(static_cast<unsigned char>(first[open + 3]), 25);
  EXPECT_EQ(first[open + 4], ')');
}

}  // namespace
}  // namespace veltro::screen
