#include "browse/move_highlight.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screen/colours.h"
#include "screen/list_window.h"
#include "screen/test_menus.h"
#include "support/scripted_platform.h"

namespace veltro::browse {
namespace {

using platform::ColourPair;
using platform::TextScreen;
using screen::kHighlightColours;
using screen::kItemBoxColours;
using screen::testing::ListRowText;
using screen::testing::NumberedMenu;
using screen::testing::Padded;

// MoveUp and MoveDown on the screen of a scripted platform, from the highlight in state_.
class MoveHighlightTest : public ::testing::Test {
 protected:
  // Every cell of window row r in `colours`.
  void ExpectRowColours(int windowRow, ColourPair colours) {
    // Columns 3 to 42 are the 40 cells of a title. Window row 1 lies on screen row 2, hence the +
    // 1.
    for (int column = 3; column <= 42; ++column) {
      EXPECT_EQ(screen().cell(windowRow + 1, column).colours, colours)
          << "window row " << windowRow << ", column " << column;
    }
  }

  // The window shows items scrollOffset + 1 onwards, in 0 on 7 and with no highlight.
  void ExpectWindowShows(const store::Menu& menu, int scrollOffset) {
    for (int row = 1; row <= screen::ListRows; ++row) {
      const int item = scrollOffset + row;
      const std::string title(item <= menu.itemCount() ? menu.title(item) : "");
      EXPECT_EQ(ListRowText(screen(), row), Padded(title)) << "window row " << row;
      ExpectRowColours(row, kItemBoxColours);
    }
  }

  // Draws the bar where state_ says. Tests call it before a move, so that the row has a highlight
  // for the move to take away.
  void DrawBar(const store::Menu& menu) {
    screen::DrawHighlightBar(screen(), menu, state_.cursorRow, state_.scrollOffset);
  }
  void Down(const store::Menu& menu) { state_ = MoveDown(platform_, menu, state_); }
  void Up(const store::Menu& menu) { state_ = MoveUp(platform_, menu, state_); }

  TextScreen& screen() { return platform_.screen(); }

  ::veltro::testing::ScriptedPlatform platform_;
  BrowseState state_;
};

TEST_F(MoveHighlightTest, UpOnTheFirstItemRingsTheBellAndDrawsTheRowPlain) {
  auto menu = NumberedMenu(5);
  DrawBar(menu);
  Up(menu);
  EXPECT_EQ(state_.cursorRow, 1);
  EXPECT_EQ(state_.scrollOffset, 0);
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

class DownOnTheLastItemTest : public MoveHighlightTest,
                              public ::testing::WithParamInterface<LastItemCase> {};

TEST_P(DownOnTheLastItemTest, RingsTheBellAndNothingMoves) {
  auto menu = NumberedMenu(GetParam().itemCount);
  state_.cursorRow = GetParam().cursorRow;
  state_.scrollOffset = GetParam().scrollOffset;
  // The list is drawn before the bar, because the bar recolours one of its rows.
  screen().SetColours(kItemBoxColours);
  screen::RedrawList(screen(), menu, state_.scrollOffset);
  DrawBar(menu);
  Down(menu);
  EXPECT_EQ(state_.cursorRow, GetParam().cursorRow);
  EXPECT_EQ(state_.scrollOffset, GetParam().scrollOffset);
  EXPECT_EQ(platform_.Count("bell"), 1);
  // Although the highlight stays put, its row is drawn plain, so no row may be in the highlight
  // colours here.
  ExpectWindowShows(menu, state_.scrollOffset);
}

// In each row cursorRow + scrollOffset equals itemCount, as in 15 + 5 = 20: a short list, one that
// just fills the window, and a scrolled one.
INSTANTIATE_TEST_SUITE_P(LastItems, DownOnTheLastItemTest,
                         ::testing::Values(LastItemCase{1, 1, 0}, LastItemCase{3, 3, 0},
                                           LastItemCase{15, 15, 0}, LastItemCase{20, 15, 5}));

TEST_F(MoveHighlightTest, AMoveWithinTheWindowOnlyDrawsTheOldRowPlain) {
  auto menu = NumberedMenu(3);
  screen().SetColours(kItemBoxColours);
  screen::RedrawList(screen(), menu, 0);
  DrawBar(menu);
  Down(menu);
  EXPECT_EQ(state_.cursorRow, 2);
  // Row 2 is expected plain as well: the move has not drawn the new bar.
  ExpectWindowShows(menu, 0);
  EXPECT_TRUE(platform_.sounds.empty());
  Up(menu);
  EXPECT_EQ(state_.cursorRow, 1);
  EXPECT_TRUE(platform_.sounds.empty());
}

TEST_F(MoveHighlightTest, DownOnRowFifteenScrollsByOneAndRedrawsTheWindow) {
  auto menu = NumberedMenu(16);
  state_.cursorRow = 15;
  screen().SetColours(kItemBoxColours);
  screen::RedrawList(screen(), menu, 0);
  DrawBar(menu);
  Down(menu);
  EXPECT_EQ(state_.cursorRow, 15);
  EXPECT_EQ(state_.scrollOffset, 1);
  EXPECT_TRUE(platform_.sounds.empty());
  // With offset 1 the window runs from item 2 on row 1 to item 16 on row 15.
  ExpectWindowShows(menu, 1);
  // The move must leave the item colours as the current drawing colours.
  EXPECT_EQ(screen().colours(), kItemBoxColours);
}

TEST_F(MoveHighlightTest, UpOnRowOneOfAScrolledWindowScrollsBackByOne) {
  auto menu = NumberedMenu(20);
  state_.scrollOffset = 3;
  screen().SetColours(kItemBoxColours);
  screen::RedrawList(screen(), menu, 3);
  DrawBar(menu);
  Up(menu);
  EXPECT_EQ(state_.cursorRow, 1);
  EXPECT_EQ(state_.scrollOffset, 2);
  EXPECT_TRUE(platform_.sounds.empty());
  // Offset 2 brings item 3 back onto row 1.
  ExpectWindowShows(menu, 2);
}

struct RunCase {
  int itemCount;
  int lastRow;
  int lastOffset;
};

void PrintTo(const RunCase& testCase, std::ostream* out) {
  *out << testCase.itemCount << " items";
}

class RunThroughTheListTest : public MoveHighlightTest,
                              public ::testing::WithParamInterface<RunCase> {};

// Five presses more than the list needs at each end: each extra press rings once, and the
// highlight stops at the end instead of wrapping round.
TEST_P(RunThroughTheListTest, StopsAtEitherEndWithOneBellForEachExtraPress) {
  const RunCase run = GetParam();
  auto menu = NumberedMenu(run.itemCount);
  const int extraPresses = 5;
  // Counting from 1 gives itemCount + 4 presses: itemCount - 1 of them move and 5 ring. With 16
  // items that is 20 presses, 15 moves and 5 bells.
  for (int press = 1; press < run.itemCount + extraPresses; ++press) Down(menu);
  EXPECT_EQ(state_.cursorRow, run.lastRow);
  EXPECT_EQ(state_.scrollOffset, run.lastOffset);
  // The item number is row plus offset, for 16 items 15 + 1.
  EXPECT_EQ(state_.currentItem(), run.itemCount);
  EXPECT_EQ(platform_.Count("bell"), extraPresses);

  for (int press = 1; press < run.itemCount + extraPresses; ++press) Up(menu);
  EXPECT_EQ(state_.cursorRow, 1);
  EXPECT_EQ(state_.scrollOffset, 0);
  // The count runs on from the way down, so the 5 bells from the bottom are still in it.
  EXPECT_EQ(platform_.Count("bell"), 2 * extraPresses);
  EXPECT_EQ(platform_.Count("tone"), 0);
}

INSTANTIATE_TEST_SUITE_P(MenuSizes, RunThroughTheListTest,
                         ::testing::Values(RunCase{1, 1, 0}, RunCase{3, 3, 0}, RunCase{15, 15, 0},
                                           RunCase{16, 15, 1}, RunCase{20, 15, 5}));

TEST_F(MoveHighlightTest, AMenuOfExactlyFifteenNeverScrolls) {
  auto menu = NumberedMenu(15);
  for (int press = 1; press <= 30; ++press) {
    Down(menu);
    EXPECT_EQ(state_.scrollOffset, 0) << "press " << press;
  }
  EXPECT_EQ(state_.cursorRow, 15);
  // 14 of the 30 presses take the highlight from row 1 to row 15; the other 16 ring.
  EXPECT_EQ(platform_.Count("bell"), 16);
}

}  // namespace
}  // namespace veltro::browse
