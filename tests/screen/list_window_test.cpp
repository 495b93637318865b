#include "screen/list_window.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "screen/colours.h"
#include "screen/test_menus.h"
#include "support/scripted_platform.h"

namespace veltro::screen {
namespace {

using platform::ColourPair;
using platform::TextScreen;
using screen::testing::MenuWithTitles;
using screen::testing::NumberedMenu;

constexpr ColourPair kMarkerColours{2, 0};

// The 40 characters of a list row, columns 3 to 42.
std::string ListRowText(const TextScreen& screen, int windowRow) {
  return screen.RowText(windowRow + 1).substr(2, 40);
}

std::string Padded(const std::string& title) {
  std::string row = title.substr(0, 40);
  row.resize(40, ' ');
  return row;
}

class ListWindowTest : public ::testing::Test {
 protected:
  // Marks columns 2 and 43 of the window rows, which no list drawing may touch.
  void MarkWindowEdges() {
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
    for (int column = 3; column <= 42; ++column) {
      EXPECT_EQ(screen().cell(windowRow + 1, column).colours, colours)
          << "window row " << windowRow << ", column " << column;
    }
  }

  // The window shows items scrollOffset + 1 onwards, in 0 on 7 and with no highlight.
  void ExpectWindowShows(const store::MenuModel& model, int scrollOffset) {
    for (int row = 1; row <= store::ListRows; ++row) {
      const int item = scrollOffset + row;
      const std::string title(item <= model.itemCount ? model.title(item) : "");
      EXPECT_EQ(ListRowText(screen(), row), Padded(title)) << "window row " << row;
      ExpectRowColours(row, kItemBoxColours);
    }
  }

  void Down(store::MenuModel& model) {
    MoveDown(platform_, model, model.cursorRow, model.scrollOffset, model.itemCount);
  }
  void Up(store::MenuModel& model) {
    MoveUp(platform_, model, model.cursorRow, model.scrollOffset);
  }

  TextScreen& screen() { return platform_.screen(); }

  ::veltro::testing::ScriptedPlatform platform_;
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
  EXPECT_TRUE(platform_.sounds.empty());
}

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

INSTANTIATE_TEST_SUITE_P(MenuSizes, RedrawListTest, ::testing::Values(1, 3, 15, 16, 20));

TEST_F(ListWindowTest, RowsPastTheLastSlotShowEmptyTitlesAfterADeletion) {
  // Twenty items scrolled to the end, then four deleted: the window keeps its offset of 5.
  auto model = NumberedMenu(16);
  screen().SetColours(kItemBoxColours);
  RedrawList(screen(), model, 5);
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
  model.cursorRow = 7;
  model.scrollOffset = 3;
  screen().SetColours(kItemBoxColours);
  RedrawList(screen(), model, model.scrollOffset);
  screen().Locate(1, 1, true);
  DrawHighlightBar(screen(), model);
  EXPECT_EQ(ListRowText(screen(), 7), Padded("Item 10"));
  for (int row = 1; row <= store::ListRows; ++row) {
    ExpectRowColours(row, row == 7 ? kHighlightColours : kItemBoxColours);
  }
  EXPECT_FALSE(screen().cursor().visible);
  EXPECT_EQ(screen().colours(), kHighlightColours);
}

// MoveUp and MoveDown

TEST_F(ListWindowTest, UpOnTheFirstItemRingsTheBellAndDrawsTheRowPlain) {
  auto model = NumberedMenu(5);
  DrawHighlightBar(screen(), model);
  Up(model);
  EXPECT_EQ(model.cursorRow, 1);
  EXPECT_EQ(model.scrollOffset, 0);
  EXPECT_EQ(platform_.Count("bell"), 1);
  EXPECT_EQ(platform_.Count("tone"), 0);
  ExpectRowColours(1, kItemBoxColours);
}

struct LastItemCase {
  int itemCount;
  int cursorRow;
  int scrollOffset;
};

void PrintTo(const LastItemCase& testCase, std::ostream* out) {
  *out << testCase.itemCount << " items";
}

class DownOnTheLastItemTest : public ListWindowTest,
                              public ::testing::WithParamInterface<LastItemCase> {};

TEST_P(DownOnTheLastItemTest, RingsTheBellAndNothingMoves) {
  auto model = NumberedMenu(GetParam().itemCount);
  model.cursorRow = GetParam().cursorRow;
  model.scrollOffset = GetParam().scrollOffset;
  screen().SetColours(kItemBoxColours);
  RedrawList(screen(), model, model.scrollOffset);
  DrawHighlightBar(screen(), model);
  Down(model);
  EXPECT_EQ(model.cursorRow, GetParam().cursorRow);
  EXPECT_EQ(model.scrollOffset, GetParam().scrollOffset);
  EXPECT_EQ(platform_.Count("bell"), 1);
  ExpectWindowShows(model, model.scrollOffset);
}

INSTANTIATE_TEST_SUITE_P(LastItems, DownOnTheLastItemTest,
                         ::testing::Values(LastItemCase{1, 1, 0}, LastItemCase{3, 3, 0},
                                           LastItemCase{15, 15, 0}, LastItemCase{20, 15, 5}));

TEST_F(ListWindowTest, AMoveWithinTheWindowOnlyDrawsTheOldRowPlain) {
  auto model = NumberedMenu(3);
  screen().SetColours(kItemBoxColours);
  RedrawList(screen(), model, 0);
  DrawHighlightBar(screen(), model);
  Down(model);
  EXPECT_EQ(model.cursorRow, 2);
  ExpectWindowShows(model, 0);
  EXPECT_TRUE(platform_.sounds.empty());
  Up(model);
  EXPECT_EQ(model.cursorRow, 1);
  EXPECT_TRUE(platform_.sounds.empty());
}

TEST_F(ListWindowTest, DownOnRowFifteenScrollsByOneAndRedrawsTheWindow) {
  auto model = NumberedMenu(16);
  model.cursorRow = 15;
  screen().SetColours(kItemBoxColours);
  RedrawList(screen(), model, 0);
  DrawHighlightBar(screen(), model);
  Down(model);
  EXPECT_EQ(model.cursorRow, 15);
  EXPECT_EQ(model.scrollOffset, 1);
  EXPECT_TRUE(platform_.sounds.empty());
  ExpectWindowShows(model, 1);
  EXPECT_EQ(screen().colours(), kItemBoxColours);
}

TEST_F(ListWindowTest, UpOnRowOneOfAScrolledWindowScrollsBackByOne) {
  auto model = NumberedMenu(20);
  model.scrollOffset = 3;
  screen().SetColours(kItemBoxColours);
  RedrawList(screen(), model, 3);
  DrawHighlightBar(screen(), model);
  Up(model);
  EXPECT_EQ(model.cursorRow, 1);
  EXPECT_EQ(model.scrollOffset, 2);
  EXPECT_TRUE(platform_.sounds.empty());
  ExpectWindowShows(model, 2);
}

struct RunCase {
  int itemCount;
  int lastRow;
  int lastOffset;
};

void PrintTo(const RunCase& testCase, std::ostream* out) {
  *out << testCase.itemCount << " items";
}

class RunThroughTheListTest : public ListWindowTest,
                              public ::testing::WithParamInterface<RunCase> {};

// Five presses more than the list needs at each end: each extra press rings once, and the
// highlight stops at the end instead of wrapping round.
TEST_P(RunThroughTheListTest, StopsAtEitherEndWithOneBellForEachExtraPress) {
  const RunCase run = GetParam();
  auto model = NumberedMenu(run.itemCount);
  const int extraPresses = 5;
  for (int press = 1; press < run.itemCount + extraPresses; ++press) Down(model);
  EXPECT_EQ(model.cursorRow, run.lastRow);
  EXPECT_EQ(model.scrollOffset, run.lastOffset);
  EXPECT_EQ(model.currentItem(), run.itemCount);
  EXPECT_EQ(platform_.Count("bell"), extraPresses);

  for (int press = 1; press < run.itemCount + extraPresses; ++press) Up(model);
  EXPECT_EQ(model.cursorRow, 1);
  EXPECT_EQ(model.scrollOffset, 0);
  EXPECT_EQ(platform_.Count("bell"), 2 * extraPresses);
  EXPECT_EQ(platform_.Count("tone"), 0);
}

INSTANTIATE_TEST_SUITE_P(MenuSizes, RunThroughTheListTest,
                         ::testing::Values(RunCase{1, 1, 0}, RunCase{3, 3, 0}, RunCase{15, 15, 0},
                                           RunCase{16, 15, 1}, RunCase{20, 15, 5}));

TEST_F(ListWindowTest, AMenuOfExactlyFifteenNeverScrolls) {
  auto model = NumberedMenu(15);
  for (int press = 1; press <= 30; ++press) {
    Down(model);
    EXPECT_EQ(model.scrollOffset, 0) << "press " << press;
  }
  EXPECT_EQ(model.cursorRow, 15);
  EXPECT_EQ(platform_.Count("bell"), 16);
}

}  // namespace
}  // namespace veltro::screen
