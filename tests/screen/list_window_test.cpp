#include "screen/list_window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/text_screen.h"
#include "screen/colours.h"
#include "screen/test_menus.h"

namespace veltro::screen {
namespace {

using platform::ColourPair;
using platform::TextScreen;
using screen::testing::ListRowText;
using screen::testing::MenuWithTitles;
using screen::testing::NumberedMenu;
using screen::testing::Padded;

constexpr ColourPair kMarkerColours{2, 0};

class ListWindowTest : public ::testing::Test {
 protected:
  // Marks columns 2 and 43 of the window rows, which no list drawing may touch.
  void MarkWindowEdges() {
    // Leaves the marker colours and a moved cursor behind, so a test sets its own colours, and any
    // position it needs, after this call.
    screen().SetColours(kMarkerColours);
    for (int row = 2; row <= 16; ++row) {
      screen().Locate(row, 2, false);
      screen().Write("|");
      screen().Locate(row, 43, false);
      screen().Write("|");
    }
  }

  void ExpectWindowEdgesUntouched() {
    for (int row = 2; row <= 16; ++row) {
      EXPECT_EQ(screen().cell(row, 2).code, '|') << "row " << row;
      EXPECT_EQ(screen().cell(row, 43).code, '|') << "row " << row;
    }
  }

  // Every cell of window row r in `colours`.
  void ExpectRowColours(int windowRow, ColourPair colours) {
    // These are the 40 cells between the marked columns; adding 1 turns window row 15 into screen
    // row 16.
    for (int column = 3; column <= 42; ++column) {
      EXPECT_EQ(screen().cell(windowRow + 1, column).colours, colours)
          << "window row " << windowRow << ", column " << column;
    }
  }

  // The window shows items scrollOffset + 1 onwards, in 0 on 7 and with no highlight.
  void ExpectWindowShows(const store::Menu& model, int scrollOffset) {
    for (int row = 1; row <= screen::ListRows; ++row) {
      const int item = scrollOffset + row;
      const std::string title(item <= model.itemCount() ? model.title(item) : "");
      EXPECT_EQ(ListRowText(screen(), row), Padded(title)) << "window row " << row;
      ExpectRowColours(row, kItemBoxColours);
    }
  }

  TextScreen& screen() { return screen_; }

  TextScreen screen_;
};

// DrawItemLine

struct TitleCase {
  const char* name;
  Text title;
  Text shown;
};

void PrintTo(const TitleCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class DrawItemLineTest : public ListWindowTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(DrawItemLineTest, FillsExactlyColumns3To42AndEndsTheLine) {
  const auto model = MenuWithTitles({GetParam().title});
  MarkWindowEdges();
  screen().SetColours(ColourPair{14, 2});
  screen().Locate(5, 3, false);
  DrawItemLine(screen(), model, 1);
  EXPECT_EQ(ListRowText(screen(), 4), GetParam().shown);
  ExpectRowColours(4, ColourPair{14, 2});
  ExpectWindowEdgesUntouched();
  EXPECT_EQ(screen().cursor().row, 6);
  EXPECT_EQ(screen().cursor().column, 1);
}

// Shorter titles are padded to 40 cells and longer ones cut: in FortyOne the Z is lost. The
// control character title has 8 control codes and 4 further characters, so 28 blanks follow. In
// the last case 39 letters leave room for the 7 alone, and the CR and LF fall away.
INSTANTIATE_TEST_SUITE_P(
    Titles, DrawItemLineTest,
    ::testing::Values(TitleCase{"Empty", "", std::string(40, ' ')},
                      TitleCase{"OneBlank", " ", std::string(40, ' ')},
                      TitleCase{"Short", "Word", "Word" + std::string(36, ' ')},
                      TitleCase{"ThirtyNine", std::string(39, 'a'), std::string(39, 'a') + " "},
                      TitleCase{"Forty", std::string(40, 'b'), std::string(40, 'b')},
                      TitleCase{"FortyOne", std::string(40, 'c') + "Z", std::string(40, 'c')},
                      TitleCase{"Eighty", std::string(80, 'd'), std::string(40, 'd')},
                      // Control characters are glyphs of the PC character set, one cell each.
                      TitleCase{"ControlCharacters", "\t\x01\x07\x08\x0A\x0D\x1B\x1F end",
                                "\t\x01\x07\x08\x0A\x0D\x1B\x1F end" + std::string(28, ' ')},
                      TitleCase{"ControlCharactersPastForty", std::string(39, 'e') + "\x07\x0D\x0A",
                                std::string(39, 'e') + "\x07"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListWindowTest, AnIndexPastTheStoredSlotsIsAnEmptyTitle) {
  const auto model = NumberedMenu(15);
  screen().SetColours(kItemBoxColours);
  screen().Locate(2, 3, false);
  // Old text on the row shows that an empty title is still written as 40 blanks and not skipped.
  screen().Write("stale text");
  screen().Locate(2, 3, false);
  DrawItemLine(screen(), model, 16);
  EXPECT_EQ(ListRowText(screen(), 1), std::string(40, ' '));
}

// RedrawList

class RedrawListTest : public ListWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(RedrawListTest, ShowsTheFirstFifteenSlotsWithBlankRowsPastTheLastItem) {
  const auto model = NumberedMenu(GetParam());
  MarkWindowEdges();
  screen().SetColours(kItemBoxColours);
  RedrawList(screen(), model, 0);
  ExpectWindowShows(model, 0);
  ExpectWindowEdgesUntouched();
  EXPECT_EQ(screen().colours(), kItemBoxColours);
  EXPECT_FALSE(screen().cursor().visible);
  EXPECT_EQ(screen().cursor().row, 17) << "the last row ends with a line end";
}

// 1 and 3 leave blank rows, 15 fills the window exactly, and 16 and 20 have items below it that
// must not be drawn.
INSTANTIATE_TEST_SUITE_P(MenuSizes, RedrawListTest, ::testing::Values(1, 3, 15, 16, 20));

TEST_F(ListWindowTest, RowsPastTheLastSlotShowEmptyTitlesAfterADeletion) {
  // Twenty items scrolled to the end, then four deleted: the window keeps its offset of 5.
  auto model = NumberedMenu(16);
  screen().SetColours(kItemBoxColours);
  RedrawList(screen(), model, 5);
  // Rows 1 to 11 show items 6 to 16; rows 12 to 15 would be items 17 to 20, which the menu no
  // longer has.
  for (int row = 1; row <= 11; ++row) {
    EXPECT_EQ(ListRowText(screen(), row), Padded("Item " + std::to_string(row + 5)));
  }
  for (int row = 12; row <= 15; ++row) {
    EXPECT_EQ(ListRowText(screen(), row), std::string(40, ' ')) << "window row " << row;
  }
}

// DrawHighlightBar

TEST_F(ListWindowTest, TheHighlightBarIsTheCurrentItemInFifteenOnFive) {
  auto model = NumberedMenu(20);
  screen().SetColours(kItemBoxColours);
  RedrawList(screen(), model, 3);
  screen().Locate(1, 1, true);
  DrawHighlightBar(screen(), model, 7, 3);
  EXPECT_EQ(ListRowText(screen(), 7), Padded("Item 10"));
  for (int row = 1; row <= screen::ListRows; ++row) {
    ExpectRowColours(row, row == 7 ? kHighlightColours : kItemBoxColours);
  }
  EXPECT_FALSE(screen().cursor().visible);
  EXPECT_EQ(screen().colours(), kHighlightColours);
}

TEST_F(ListWindowTest, APlainRowIsTheItemOnItsRowInZeroOnSeven) {
  auto model = NumberedMenu(20);
  screen().SetColours(kItemBoxColours);
  RedrawList(screen(), model, 3);
  // Leaves the highlight colours current, so the plain row comes out right only if DrawPlainRow
  // sets its own colours.
  DrawHighlightBar(screen(), model, 7, 3);
  screen().Locate(1, 1, true);
  DrawPlainRow(screen(), model, 7, 3);
  EXPECT_EQ(ListRowText(screen(), 7), Padded("Item 10"));
  // Covers all 15 rows, so no trace of the bar may remain and the other rows must be as RedrawList
  // left them.
  ExpectWindowShows(model, 3);
  EXPECT_FALSE(screen().cursor().visible);
}

}  // namespace
}  // namespace veltro::screen
