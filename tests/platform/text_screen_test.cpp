#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

TEST(TextScreen, RepeatedAndFittedWritesLandAsTheirBytesWouldAndOverCellsPartlyTheSame) {
  struct Case {
    const char* what;
    std::function<void(TextScreen&)> write;
    std::string row3;  // columns 1 to 8 of row 3
    std::string row4;  // columns 1 to 2 of row 4
    int cursorColumn;
  };
  const Case cases[] = {
      {"a byte repeated", [](TextScreen& s) { s.WriteRepeated('x', 3); }, "xxxd....", "..", 4},
      {"repeated no time", [](TextScreen& s) { s.WriteRepeated('x', 0); }, "abcd....", "..", 1},
      {"a text filled", [](TextScreen& s) { s.WriteFitted("ab", 5); }, "ab   ...", "..", 6},
      {"a text cut", [](TextScreen& s) { s.WriteFitted("abXYZ", 3); }, "abXd....", "..", 4},
      {"a text partly as it stands", [](TextScreen& s) { s.Write("abXd.Y"); }, "abXd.Y..", "..", 7},
      {"a text fitted to no width", [](TextScreen& s) { s.WriteFitted("ab", 0); }, "abcd....", "..",
       1},
  };
  for (const auto& [what, write, row3, row4, cursorColumn] : cases) {
    TextScreen screen;
    for (const int row : {3, 4}) {
      screen.Locate(row, 1, false);
      screen.WriteRepeated('.', kScreenColumns);
    }
    screen.Locate(3, 1, false);
    screen.Write("abcd");
    screen.Locate(3, 1, false);
    write(screen);
    EXPECT_EQ(screen.RowText(3).substr(0, 8), row3) << what;
    EXPECT_EQ(screen.RowText(4).substr(0, 2), row4) << what;
    EXPECT_EQ(screen.cursor().column, cursorColumn) << what;
  }
  TextScreen wrapped;
  wrapped.Locate(3, 79, false);
  wrapped.WriteRepeated('z', 3);
  EXPECT_EQ(wrapped.RowText(3).substr(78), "zz");
  EXPECT_EQ(wrapped.RowText(4).substr(0, 2), "z ") << "a repeat wraps as a write does";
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

// Rows as a string of 25 marks, row 1 first: '#' where the row is marked as written.
std::string Marks(const DirtyRows& rows) {
  std::string marks;
  for (size_t row = 0; row < rows.size(); ++row) marks += rows.test(row) ? '#' : '.';
  return marks;
}

TEST(TextScreen, ARowIsMarkedWhenAWriteChangesItAndEveryRowOnAClearScrollOrPaletteChange) {
  struct Case {
    const char* what;
    std::function<void(TextScreen&)> change;
    std::string marks;
  };
  const std::string none(kScreenRows, '.');
  const std::string all(kScreenRows, '#');
  const auto only = [&none](std::initializer_list<int> rows) {
    std::string marks = none;
    for (const int row : rows) marks[static_cast<size_t>(row - 1)] = '#';
    return marks;
  };
  const Case cases[] = {
      {"a text",
       [](TextScreen& s) {
         s.Locate(3, 5, false);
         s.Write("ab");
       },
       only({3})},
      {"a text wrapping",
       [](TextScreen& s) {
         s.Locate(3, 80, false);
         s.Write("ab");
       },
       only({3, 4})},
      {"the same text again",
       [](TextScreen& s) {
         s.Locate(7, 1, false);
         s.Write("old");
       },
       none},
      {"the same text again, then one cell more",
       [](TextScreen& s) {
         s.Locate(7, 1, false);
         s.Write("olde");
       },
       only({7})},
      {"blanks repeated over blanks, then one letter",
       [](TextScreen& s) {
         s.Locate(9, 1, false);
         s.WriteRepeated(' ', 4);
         s.Locate(10, 1, false);
         s.WriteRepeated('x', 1);
       },
       only({10})},
      {"the same text in other colours",
       [](TextScreen& s) {
         s.SetColours({7, 4});
         s.Locate(7, 1, false);
         s.Write("old");
       },
       only({7})},
      {"a line end on row 24",
       [](TextScreen& s) {
         s.Locate(24, 1, false);
         s.WriteLine("");
       },
       none},
      {"a line end on row 25",
       [](TextScreen& s) {
         s.Locate(25, 1, false);
         s.WriteLine("");
       },
       all},
      {"a clear", [](TextScreen& s) { s.Clear(); }, all},
      {"a palette change", [](TextScreen& s) { s.SetPalette(6, 37); }, all},
      {"a palette entry set as it is", [](TextScreen& s) { s.SetPalette(6, 20 + 64); }, none},
      {"the cursor and the colours",
       [](TextScreen& s) {
         s.Locate(9, 9, true);
         s.SetColours({1, 2});
       },
       none},
  };
  for (const auto& [what, change, marks] : cases) {
    TextScreen screen;
    EXPECT_EQ(Marks(screen.dirtyRows()), all) << "a new screen";
    screen.Locate(7, 1, false);
    screen.Write("old");
    screen.ClearDirtyRows();
    change(screen);
    EXPECT_EQ(Marks(screen.dirtyRows()), marks) << what;
  }
}

}  // namespace
}  // namespace veltro::platform
