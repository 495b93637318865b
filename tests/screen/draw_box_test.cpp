#include "screen/draw_box.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "platform/text_screen.h"
#include "screen/colours.h"
#include "screen/layout.h"

namespace veltro::screen {
namespace {

using platform::Cell;
using platform::ColourPair;
using platform::kScreenColumns;
using platform::kScreenRows;
using platform::TextScreen;

// Double-line box characters of code page 437, in decimal; the first test writes the same codes in
// hexadecimal, 201 being 0xC9.
constexpr unsigned char kTopLeft = 201;
constexpr unsigned char kTopRight = 187;
constexpr unsigned char kBottomLeft = 200;
constexpr unsigned char kBottomRight = 188;
constexpr unsigned char kHorizontal = 205;
constexpr unsigned char kVertical = 186;

// A screen whose every cell holds a marker the drawing must not touch outside its box.
constexpr Cell kUntouched{'.', ColourPair{2, 0}};
// Differs from the marker's colours, so even a blank inside the box can be told from an untouched
// cell.
constexpr ColourPair kBoxColours{0, 7};

class DrawBoxTest : public ::testing::Test {
 protected:
  DrawBoxTest() {
    screen_.SetColours(kUntouched.colours);
    screen_.Clear();
    for (int row = 1; row <= kScreenRows; ++row) {
      screen_.Locate(row, 1, false);
      // The last row gets 79 dots, so its column 80 keeps the blank from Clear, which is what
      // ExpectOnlyBox expects there.
      screen_.Write(std::string(row == kScreenRows ? kScreenColumns - 1 : kScreenColumns, '.'));
    }
    screen_.Locate(kScreenRows, kScreenColumns, false);
    // DrawBox takes no colours and draws in the current ones, so they must be set after the
    // markers are written.
    screen_.SetColours(kBoxColours);
  }

  // The code each cell of the box must hold, or nothing outside it.
  static unsigned char ExpectedCode(int row, int column, int top, int left, int bottom, int right) {
    const bool topEdge = row == top;
    const bool bottomEdge = row == bottom;
    const bool leftEdge = column == left;
    const bool rightEdge = column == right;
    // Corners come first because a corner also lies on two edges. For the box 1, 2, 17, 43, cell
    // (1, 2) gives 201, (1, 3) gives 205, (2, 2) gives 186 and (2, 3) a blank.
    if (topEdge && leftEdge) return kTopLeft;
    if (topEdge && rightEdge) return kTopRight;
    if (bottomEdge && leftEdge) return kBottomLeft;
    if (bottomEdge && rightEdge) return kBottomRight;
    if (topEdge || bottomEdge) return kHorizontal;
    if (leftEdge || rightEdge) return kVertical;
    return ' ';
  }

  // Checks every cell of the screen: the box's cells in its colours, all others untouched.
  void ExpectOnlyBox(int top, int left, int bottom, int right) {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell& cell = screen_.cell(row, column);
        const bool inBox = row >= top && row <= bottom && column >= left && column <= right;
        // Tested before inBox, as this cell never got a marker; a box that covered it would not
        // pass.
        if (row == kScreenRows && column == kScreenColumns) {
          EXPECT_EQ(cell.code, ' ') << "the last cell of the screen was written";
        } else if (inBox) {
          EXPECT_EQ(cell, (Cell{ExpectedCode(row, column, top, left, bottom, right), kBoxColours}))
              << "row " << row << ", column " << column;
        } else {
          EXPECT_EQ(cell, kUntouched) << "row " << row << ", column " << column;
        }
      }
    }
  }

  TextScreen screen_;
};

TEST_F(DrawBoxTest, TheItemBoxHasItsEdgesAndFifteenRowsOfFortyBlanks) {
  // Inside the edges lie rows 2 to 16 and columns 3 to 42, which makes 15 rows of 40 cells.
  DrawBox(screen_, 1, 2, 17, 43);
  ExpectOnlyBox(1, 2, 17, 43);
  // Index 1 is column 2, and 42 characters reach column 43, so both corners are included.
  const std::string topEdge = screen_.RowText(1).substr(1, 42);
  EXPECT_EQ(topEdge, "\xC9" + std::string(40, '\xCD') + "\xBB");
  for (int row = 2; row <= 16; ++row) {
    EXPECT_EQ(screen_.RowText(row).substr(1, 42), "\xBA" + std::string(40, ' ') + "\xBA");
  }
  EXPECT_EQ(screen_.RowText(17).substr(1, 42), "\xC8" + std::string(40, '\xCD') + "\xBC");
}

TEST_F(DrawBoxTest, EdgesFirstThenInnerRowsLeaveTheCursorHiddenAfterTheLastInnerRow) {
  screen_.Locate(5, 5, true);
  DrawBox(screen_, 3, 10, 8, 20);
  // The inner rows are 4 to 7. Had the bottom edge been drawn last, the cursor would stand on row
  // 8; column 21 is the one after the right edge.
  EXPECT_EQ(screen_.cursor().row, 7);
  EXPECT_EQ(screen_.cursor().column, 21);
  EXPECT_FALSE(screen_.cursor().visible);
}

TEST_F(DrawBoxTest, BoxOfTwoRowsHasItsTwoEdgesAndNoInnerRow) {
  screen_.Locate(1, 1, true);
  DrawBox(screen_, 14, 48, 15, 54);
  ExpectOnlyBox(14, 48, 15, 54);
  // With no inner row the bottom edge is the last thing drawn.
  EXPECT_EQ(screen_.cursor().row, 15);
  EXPECT_EQ(screen_.cursor().column, 55);
  EXPECT_FALSE(screen_.cursor().visible);
}

TEST_F(DrawBoxTest, BoxOfTwoColumnsHasCornersAndVerticalEdgesOnly) {
  // No column lies between 30 and 31, so the horizontal run has length 0 and the corners touch.
  DrawBox(screen_, 4, 30, 9, 31);
  ExpectOnlyBox(4, 30, 9, 31);
  for (int row = 4; row <= 9; ++row) {
    EXPECT_NE(screen_.cell(row, 30).code, kHorizontal);
    EXPECT_NE(screen_.cell(row, 31).code, ' ');
  }
}

TEST_F(DrawBoxTest, BoxOfTwoRowsAndTwoColumnsIsFourCorners) {
  DrawBox(screen_, 10, 10, 11, 11);
  ExpectOnlyBox(10, 10, 11, 11);
}

TEST_F(DrawBoxTest, BoxesReachingColumn79AndRow24NeitherScrollNorTouchColumn80) {
  DrawBox(screen_, 1, 48, 12, 79);
  DrawBox(screen_, 19, 1, 24, 77);
  // This box overlaps the one before it, so ExpectOnlyBox cannot serve here and only the cells
  // around the limits are checked.
  DrawBox(screen_, 22, 60, 24, 79);
  for (int row = 1; row <= kScreenRows - 1; ++row) {
    EXPECT_EQ(screen_.cell(row, kScreenColumns), kUntouched) << "row " << row;
  }
  EXPECT_EQ(screen_.cell(1, 47), kUntouched) << "the screen scrolled";
  // After a scroll by one line, row 1 would show the vertical edge from row 2 here instead of the
  // corner.
  EXPECT_EQ(screen_.cell(1, 48).code, kTopLeft) << "the screen scrolled";
  // Stops before column 80, whose cell on this row holds no marker.
  for (int column = 1; column < kScreenColumns; ++column) {
    EXPECT_EQ(screen_.cell(kScreenRows, column), kUntouched) << "column " << column;
  }
}

TEST_F(DrawBoxTest, TheLaunchPromptEraseLeavesNothingVisibleOfThePromptBox) {
  DrawLaidOutBox(screen_, kLaunchPromptBox);
  // Writes a prompt over the box, so the erase has both text and edges to hide.
  screen_.SetColours(kAlertColours);
  screen_.Locate(kPromptLine1.row, kPromptLine1.column, false);
  screen_.Write("Insert the disk in drive");
  DrawLaidOutBox(screen_, kLaunchPromptErase);
  for (int row = kLaunchPromptBox.top; row <= kLaunchPromptBox.bottom; ++row) {
    for (int column = kLaunchPromptBox.left; column <= kLaunchPromptBox.right; ++column) {
      const Cell& cell = screen_.cell(row, column);
      EXPECT_EQ(cell.colours, kEraseColours) << "row " << row << ", column " << column;
      // The erase draws a box too, so edge characters remain in the cells; equal foreground and
      // background make them invisible.
      EXPECT_EQ(cell.colours.foreground, cell.colours.background);
    }
  }
  // The index equals the left column, which is one cell past the left edge because the string
  // counts from 0.
  EXPECT_EQ(screen_.RowText(kPromptLine1.row).substr(kLaunchPromptBox.left, 26),
            std::string(26, ' '))
      << "the prompt text is gone from the interior";
  EXPECT_EQ(screen_.cell(kLaunchPromptBox.top, kLaunchPromptBox.left - 1), kUntouched);
  EXPECT_EQ(screen_.cell(kLaunchPromptBox.top, kLaunchPromptBox.right + 1), kUntouched);
}

// The name also becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct LaidOutBoxCase {
  const char* name;
  BoxLayout box;
};

void PrintTo(const LaidOutBoxCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

// DrawBoxTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DrawLaidOutBoxTest : public DrawBoxTest,
                           public ::testing::WithParamInterface<LaidOutBoxCase> {};

TEST_P(DrawLaidOutBoxTest, DrawsTheBoxInItsColoursAndTheCaptionOnItsTopEdge) {
  const BoxLayout& box = GetParam().box;
  EXPECT_GE(box.top, 1);
  EXPECT_LE(box.bottom, kScreenRows - 1) << "nothing is drawn on row 25";
  EXPECT_GE(box.left, 1);
  EXPECT_LE(box.right, kScreenColumns - 1) << "nothing is drawn in column 80";
  // The fixture leaves other colours and a hidden cursor; starting from 14 on 2 with a visible
  // cursor shows that the call sets both itself.
  screen_.SetColours(ColourPair{14, 2});
  screen_.Locate(1, 1, true);
  DrawLaidOutBox(screen_, box);

  EXPECT_EQ(screen_.colours(), box.colours);
  EXPECT_FALSE(screen_.cursor().visible);
  const std::string caption = box.caption;
  for (int row = box.top; row <= box.bottom; ++row) {
    for (int column = box.left; column <= box.right; ++column) {
      EXPECT_EQ(screen_.cell(row, column).colours, box.colours)
          << "row " << row << ", column " << column;
    }
  }
  // Without a caption the top edge must be unbroken beside the corner, and captionAt is not looked
  // at.
  if (caption.empty()) {
    EXPECT_EQ(screen_.cell(box.top, box.left + 1).code, kHorizontal);
    return;
  }
  EXPECT_EQ(box.captionAt.row, box.top);
  EXPECT_EQ(screen_.RowText(box.top).substr(box.captionAt.column - 1, caption.size()), caption);
  // The caption lies between the corners, which stay.
  EXPECT_GT(box.captionAt.column, box.left);
  // The sum is the column just after the caption. Being less than the right edge, it leaves at
  // least one edge cell before the corner: a caption of 10 at column 5 needs a right edge of 16 or
  // more.
  EXPECT_LT(box.captionAt.column + static_cast<int>(caption.size()), box.right);
  EXPECT_EQ(screen_.cell(box.top, box.left).code, kTopLeft);
  EXPECT_EQ(screen_.cell(box.top, box.right).code, kTopRight);
  // The caption is written last and without a line end.
  EXPECT_EQ(screen_.cursor().row, box.top);
  EXPECT_EQ(screen_.cursor().column, box.captionAt.column + static_cast<int>(caption.size()));
}

// A box drawn again over itself, its inside blanked or kept, changes no cell, so the screen
// marks no row for a display to compare.
TEST_P(DrawLaidOutBoxTest, DrawnAgainAsItStandsMarksNoRow) {
  const BoxLayout& box = GetParam().box;
  for (const BoxInside inside : {BoxInside::kBlank, BoxInside::kKept}) {
    DrawLaidOutBox(screen_, box);
    screen_.ClearDirtyRows();
    DrawLaidOutBox(screen_, box, inside);
    EXPECT_TRUE(screen_.dirtyRows().none()) << (inside == BoxInside::kBlank ? "blanked" : "kept")
                                            << ", rows " << screen_.dirtyRows().to_string();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBoxOfTheLayout, DrawLaidOutBoxTest,
                         ::testing::Values(LaidOutBoxCase{"ItemBox", kItemBox},
                                           LaidOutBoxCase{"InstructionsPanel", kInstructionsPanel},
                                           LaidOutBoxCase{"InformationBox", kInformationBox},
                                           LaidOutBoxCase{"CommandBox", kCommandBox},
                                           LaidOutBoxCase{"MenuBox", kMenuBox},
                                           LaidOutBoxCase{"LaunchPromptBox", kLaunchPromptBox},
                                           LaidOutBoxCase{"LaunchPromptErase", kLaunchPromptErase},
                                           LaidOutBoxCase{"EditAreaErase", kEditAreaErase}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltro::screen
