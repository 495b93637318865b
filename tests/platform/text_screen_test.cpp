/*
 * Checks the text screen held in memory: writing, line ends, scrolling, clearing and the palette.
 * Tests place the cursor with Locate, write, and read cells, rows or the cursor back. Rows and
 * columns count from 1, but positions in the string from RowText count from 0.
 */
#include "platform/text_screen.h"

#include <gtest/gtest.h>

namespace veltro::platform {
namespace {

TEST(TextScreen, ClearFillsWithBlanksInTheCurrentColoursAndHomesTheCursor) {
  TextScreen screen;
  screen.SetColours({7, 1});
  screen.Locate(10, 10, true);
  screen.Clear();
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', {7, 1}}));
  EXPECT_EQ(screen.cursor().row, 1);
  EXPECT_EQ(screen.cursor().column, 1);
}

TEST(TextScreen, WriteLeavesTheCursorAfterTheTextAndControlCodesAreCells) {
  TextScreen screen;
  screen.SetColours({0, 7});
  screen.Locate(3, 5, false);
  // Each of the six bytes fills one cell, so the cursor goes from column 5 to 11 and stays on row
  // 3.
  screen.Write(std::string("a\tb\r\n\x07", 6));
  EXPECT_EQ(screen.cursor().row, 3);
  EXPECT_EQ(screen.cursor().column, 11);
  EXPECT_EQ(screen.RowText(3).substr(4, 6), std::string("a\tb\r\n\x07", 6));
  EXPECT_EQ(screen.cell(3, 5).colours, (ColourPair{0, 7}));
}

TEST(TextScreen, LineEndMovesToTheNextRowAndScrollsOnlyFromRow25) {
  TextScreen screen;
  screen.Locate(24, 1, false);
  screen.WriteLine("top");
  EXPECT_EQ(screen.cursor().row, 25);
  EXPECT_EQ(screen.RowText(24).substr(0, 3), "top");

  screen.Locate(1, 1, false);
  screen.Write("first");
  screen.SetColours({4, 2});
  // Ending the line on row 25 scrolls by one: "top" moves from row 24 to 23, "last" from 25 to 24,
  // and "first" is lost. The new row 25 is blank in the current colours, {4, 2}.
  screen.Locate(25, 1, false);
  screen.WriteLine("last");
  EXPECT_EQ(screen.RowText(23).substr(0, 3), "top");
  EXPECT_EQ(screen.RowText(24).substr(0, 4), "last");
  EXPECT_EQ(screen.RowText(1).substr(0, 5), std::string(5, ' '));
  EXPECT_EQ(screen.cell(25, 1), (Cell{' ', {4, 2}}));
  EXPECT_EQ(screen.cursor().row, 25);
  EXPECT_EQ(screen.cursor().column, 1);
}

TEST(TextScreen, WritingColumn80WrapsToTheNextRow) {
  TextScreen screen;
  screen.Locate(2, 79, false);
  screen.Write("xyz");
  EXPECT_EQ(screen.cell(2, 80).code, 'y');
  EXPECT_EQ(screen.cell(3, 1).code, 'z');
  EXPECT_EQ(screen.cursor().row, 3);
  EXPECT_EQ(screen.cursor().column, 2);
}

TEST(TextScreen, PaletteStartsStandardAndKeepsSixBitColours) {
  TextScreen screen;
  EXPECT_EQ(screen.paletteEntries(), kStandardPalette);
  screen.SetPalette(6, 37);
  screen.SetPalette(1, 8);
  EXPECT_EQ(screen.palette(6), 37);
  EXPECT_EQ(screen.palette(1), 8);
  EXPECT_EQ(screen.palette(2), 2);
}

}  // namespace
}  // namespace veltro::platform
