#include "platform/posix/terminal_renderer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/posix/terminal_emulator.h"

namespace veltro::platform {
namespace {

using testing::TerminalEmulator;
using Position = TerminalEmulator::Position;

constexpr TerminalSize kFullSize{kScreenRows, kScreenColumns};
// 7 on 1 with attribute 1 set to dark blue (8), in each colour depth.
constexpr const char* kBackgroundTrueColour = "0;38;2;170;170;170;48;2;0;0;85";
// The nearest entries of the 256-colour palette: 248 is the grey 168, 168, 168 for 170, and 17 is
// the blue 95 for 85.
constexpr const char* kBackground256 = "0;38;5;248;48;5;17";
constexpr const char* kBackground16 = "0;37;44";

// The bounds are inclusive and count from 1. The colours stay set on the screen afterwards, so a
// caller that writes next must choose its own.
void Fill(TextScreen& screen, int top, int left, int bottom, int right, ColourPair colours) {
  screen.SetColours(colours);
  for (int row = top; row <= bottom; ++row) {
    screen.Locate(row, left, false);
    screen.Write(std::string(static_cast<size_t>(right - left + 1), '\xb1'));
  }
}

// The cells a change of one palette entry should repaint, taken from the screen as it is now, so
// call it before drawing anything further.
std::set<Position> CellsWhere(const TextScreen& screen, int attribute) {
  std::set<Position> cells;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const ColourPair colours = screen.cell(row, column).colours;
      // Blinking foregrounds use the palette entry sixteen below, which the mask gives: 23 & 15 is
      // 7. Backgrounds need no mask.
      if ((colours.foreground & 15) == attribute || colours.background == attribute) {
        cells.insert({row, column});
      }
    }
  }
  return cells;
}

std::set<Position> AllCells(int rows, int columns) {
  std::set<Position> cells;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) cells.insert({row, column});
  }
  return cells;
}

// A screen like the menu's: the dark blue background, a grey box, a highlight bar and the
// Instructions panel on attribute 6.
class TerminalRendererTest : public ::testing::Test {
 protected:
  // The order matters: Clear fills with the colours set just before it, and the bar is drawn over
  // the box. Attributes 6 and 7 both come out light grey, yet they remain separate entries, so
  // changing entry 6 must touch the panel and leave the box alone.
  TerminalRendererTest() {
    screen.SetPalette(1, 8);
    screen.SetPalette(6, 7);
    screen.SetColours({7, 1});
    screen.Clear();
    Fill(screen, 1, 2, 17, 43, {0, 7});
    Fill(screen, 2, 3, 2, 42, {15, 5});
    Fill(screen, 1, 48, 12, 79, {1, 6});
  }

  // Renders a frame and shows it on the emulator; the screen's marks are cleared, as the
  // terminal platform does.
  std::string Show(TerminalSize size = kFullSize) {
    const std::string bytes = renderer.Frame(screen, size);
    screen.ClearDirtyRows();
    terminal.Apply(bytes);
    return bytes;
  }

  // Compares glyphs only; colours are left to the attribute checks of each test.
  void ExpectTerminalShowsScreen(int rows = kScreenRows, int columns = kScreenColumns) {
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        ASSERT_EQ(terminal.cell(row, column).glyph, Cp437ToUnicode(screen.cell(row, column).code))
            << row << ", " << column;
      }
    }
  }

  // Every cell of the terminal, glyph and colours, as a renderer that knew nothing would
  // draw the screen anew.
  void ExpectTerminalShowsAFreshDraw(const TerminalEmulator& shown, ColourDepth depth) {
    // Having no earlier frame and no special abilities, this renderer writes every cell out
    // plainly, which makes it a reference for the shorter encodings.
    TerminalRenderer fresh{depth};
    TerminalEmulator drawn{kScreenRows, kScreenColumns};
    drawn.Apply(fresh.Frame(screen, kFullSize));
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        ASSERT_EQ(shown.cell(row, column).glyph, drawn.cell(row, column).glyph)
            << row << ", " << column;
        ASSERT_EQ(shown.cell(row, column).attributes, drawn.cell(row, column).attributes)
            << row << ", " << column;
      }
    }
  }

  // GoogleTest builds a new fixture for each test, so no screen content or renderer memory passes
  // from one test to the next.
  TextScreen screen;
  TerminalRenderer renderer{ColourDepth::kTrueColour};
  TerminalEmulator terminal{kScreenRows, kScreenColumns};
};

int Count(const std::string& text, std::string_view part) {
  int count = 0;
  // Searching on from the next character rather than past the match counts overlapping matches as
  // well.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST_F(TerminalRendererTest, TheFirstFrameClearsAndDrawsEveryCell) {
  Show();
  EXPECT_EQ(terminal.clears(), 1);
  EXPECT_EQ(terminal.written(), AllCells(kScreenRows, kScreenColumns));
  ExpectTerminalShowsScreen();
  // The bottom right corner lies outside all the boxes, so it shows the plain background.
  EXPECT_EQ(terminal.cell(25, 80).attributes, kBackgroundTrueColour);
  EXPECT_EQ(terminal.cell(2, 3).attributes, "0;38;2;255;255;255;48;2;170;0;170");
  EXPECT_EQ(terminal.cell(5, 50).attributes, "0;38;2;0;0;85;48;2;170;170;170");
  EXPECT_FALSE(terminal.cursorVisible());
}

TEST_F(TerminalRendererTest, WhereTheEraseTakesTheBackgroundTheFirstFrameSendsOnlyOtherCells) {
  for (const ColourDepth depth :
       {ColourDepth::kTrueColour, ColourDepth::kXterm256, ColourDepth::kStandard16}) {
    TerminalRenderer erasing{depth, {.eraseTakesBackground = true}};
    TerminalEmulator shown{kScreenRows, kScreenColumns};
    shown.Apply(erasing.Frame(screen, kFullSize));
    EXPECT_EQ(shown.clears(), 1);
    // The clear already paints this cell in the background colour. The cell at 1, 2 below holds a
    // shade character, which no erase can produce.
    EXPECT_EQ(shown.written().count({25, 80}), 0u) << "a background blank is left to the erase";
    EXPECT_EQ(shown.written().count({1, 2}), 1u);
    ExpectTerminalShowsAFreshDraw(shown, depth);
  }
}

TEST_F(TerminalRendererTest, ARunOfOneCharacterIsSentOnceWithItsCount) {
  TerminalRenderer repeating{ColourDepth::kTrueColour, {.repeatsCharacters = true}};
  TerminalEmulator shown{kScreenRows, kScreenColumns};
  shown.Apply(repeating.Frame(screen, kFullSize));
  ExpectTerminalShowsAFreshDraw(shown, ColourDepth::kTrueColour);
  screen.SetColours({0, 7});
  screen.Locate(3, 3, false);
  screen.Write("ab        c");
  const std::string bytes = repeating.Frame(screen, kFullSize);
  shown.Apply(bytes);
  ExpectTerminalShowsAFreshDraw(shown, ColourDepth::kTrueColour);
  // One blank is written and then repeated seven times, as the sequence repeats the character
  // before it.
  EXPECT_NE(bytes.find("ab \x1b[7bc"), std::string::npos) << "eight blanks: " << bytes;
  screen.Locate(3, 3, false);
  screen.Write("a   ");
  EXPECT_EQ(repeating.Frame(screen, kFullSize).find("\x1b[2b"), std::string::npos)
      << "three blanks are shorter written out";
}

TEST_F(TerminalRendererTest, WhereTheEraseTakesTheBackgroundARunOfBlanksIsErased) {
  TerminalRenderer erasing{ColourDepth::kTrueColour, {.eraseTakesBackground = true}};
  TerminalEmulator shown{kScreenRows, kScreenColumns};
  shown.Apply(erasing.Frame(screen, kFullSize));
  screen.SetColours({0, 7});
  screen.Locate(3, 3, false);
  screen.Write("a" + std::string(30, ' ') + "b");  // a change follows the blanks
  screen.Locate(4, 3, false);
  screen.Write("c" + std::string(39, ' '));  // the blanks end the row's changes
  const std::string bytes = erasing.Frame(screen, kFullSize);
  shown.Apply(bytes);
  ExpectTerminalShowsAFreshDraw(shown, ColourDepth::kTrueColour);
  EXPECT_NE(bytes.find("a\x1b[30X\x1b[30Cb"), std::string::npos)
      << "from the first blank: " << bytes;
  EXPECT_NE(bytes.find("c\x1b[39X"), std::string::npos) << bytes;
}

TEST_F(TerminalRendererTest, ChangesOverManyFramesShowWhatAFreshDrawShows) {
  for (const TerminalAbilities abilities :
       {TerminalAbilities{}, TerminalAbilities{true, false}, TerminalAbilities{true, true}}) {
    TerminalRenderer changing{ColourDepth::kXterm256, abilities};
    TerminalEmulator shown{kScreenRows, kScreenColumns};
    shown.Apply(changing.Frame(screen, kFullSize));
    // A bar moving down a list of rows that differ in a few places, blinking text and palette
    // changes.
    for (int row = 3; row <= 12; ++row) {
      // The row the bar leaves is painted as list again before the next row gets the bar, so each
      // frame changes two whole rows.
      Fill(screen, row - 1, 3, row - 1, 42, {0, 7});
      Fill(screen, row, 3, row, 42, {15, 5});
      screen.SetColours({row % 2 == 0 ? 23 : 7, 4});
      // The text starts one column further right each time, so it overlaps the previous text and
      // leaves that one's first letter standing.
      screen.Locate(20, 2 + row, false);
      // The second literal is in two pieces because b is a hexadecimal digit and would otherwise
      // be read as part of the last escape.
      screen.Write(row % 3 == 0 ? "a    b"
                                : "a\xc4\xc4\xc4\xc4"
                                  "b");
      screen.SetPalette(6, row % 2 == 0 ? 27 : 37);
      shown.Apply(changing.Frame(screen, kFullSize));
      ExpectTerminalShowsAFreshDraw(shown, ColourDepth::kXterm256);
    }
    // The next renderer starts with entry 6 as the constructor set it; the bar and the text of
    // this round stay on the screen.
    screen.SetPalette(6, 7);
  }
}

TEST_F(TerminalRendererTest, AShortUnchangedGapIsWrittenAgainAndALongOneSkipped) {
  Show();
  const auto put = [this](int row, int column, ColourPair colours, const char* text) {
    screen.SetColours(colours);
    screen.Locate(row, column, false);
    screen.Write(text);
  };
  // All four letters keep the box's colours, so no colour sequence comes between them and only the
  // gaps decide the bytes.
  put(5, 10, {0, 7}, "x");
  put(5, 12, {0, 7}, "y");
  put(5, 15, {0, 7}, "z");
  put(5, 40, {0, 7}, "w");
  put(22, 1, {7, 1}, "p");
  put(22, 5, {7, 1}, "q");
  const std::string bytes = Show();
  ExpectTerminalShowsScreen();
  // Positioning ends in H, and none of the letters written is an H.
  EXPECT_EQ(Count(bytes, "H"), 2) << "one positioning per row";
  // The shade takes three bytes in UTF-8. One of them is no longer than a step, but two take six
  // bytes against four for the step over columns 13 and 14. Columns 16 to 39 make the 24.
  EXPECT_NE(bytes.find("x\xe2\x96\x92y\x1b[2Cz\x1b[24Cw"), std::string::npos)
      << "one cell written again, two and 24 skipped: " << bytes;
  // A blank is a single byte, so three of them still beat a four-byte step.
  EXPECT_NE(bytes.find("p   q"), std::string::npos) << "three blanks written again";
}

TEST_F(TerminalRendererTest, AColourChangeSendsOnlyTheColoursThatChange) {
  Show();
  screen.SetColours({15, 7});
  screen.Locate(5, 10, false);
  screen.Write("a");
  screen.SetColours({15, 4});
  screen.Write("b");
  screen.SetColours({31, 4});
  screen.Write("c");
  screen.SetColours({15, 4});
  screen.Write("d");
  const std::string bytes = Show();
  ExpectTerminalShowsScreen();
  // From a to b only the background differs. From b to c the foreground goes from 15 to 31, the
  // same colour with blink, so blink alone is switched on, and it is switched off again for d.
  EXPECT_NE(bytes.find("a\x1b[48;2;170;0;0mb\x1b[5mc\x1b[25md"), std::string::npos) << bytes;
}

TEST_F(TerminalRendererTest, AnUnchangedScreenSendsNothing) {
  Show();
  EXPECT_EQ(Show(), "");
  // The same character in the same colours, so what counts is the cell's content and not that it
  // was written. Moving a hidden cursor sends nothing either.
  screen.Locate(3, 3, false);
  screen.SetColours({0, 7});
  screen.Write("\xb1");
  EXPECT_EQ(Show(), "") << "a cell written again as it was";
}

TEST_F(TerminalRendererTest, OnlyTheChangedCellsAreSent) {
  Show();
  screen.SetColours({0, 7});
  screen.Locate(5, 10, false);
  screen.Write("Hello");
  screen.SetColours({14, 1});
  screen.Locate(20, 70, false);
  screen.Write("!");
  const std::string bytes = Show();
  EXPECT_EQ(terminal.written(),
            (std::set<Position>{{5, 10}, {5, 11}, {5, 12}, {5, 13}, {5, 14}, {20, 70}}));
  ExpectTerminalShowsScreen();
  EXPECT_EQ(terminal.cell(20, 70).attributes, "0;38;2;255;255;85;48;2;0;0;85");
  // Column 11 follows from writing column 10, so a position for it would mean that cells are
  // placed one by one.
  EXPECT_EQ(bytes.find("\x1b[5;11H"), std::string::npos) << "a run needs one positioning";
}

TEST_F(TerminalRendererTest, APaletteChangeRepaintsExactlyTheCellsOfThatAttribute) {
  Show();
  screen.SetPalette(6, 27);
  Show();
  // The panel uses entry 6 as its background throughout, so all its cells come again although
  // their characters are the same.
  EXPECT_EQ(terminal.written(), CellsWhere(screen, 6));
  EXPECT_EQ(terminal.cell(5, 50).attributes, "0;38;2;0;0;85;48;2;0;255;255");

  screen.SetPalette(1, 9);
  Show();
  // Entry 1 is the background's colour and also the panel's foreground, so both areas are
  // repainted while the grey box between them is not.
  EXPECT_EQ(terminal.written(), CellsWhere(screen, 1)) << "background and panel text";
  EXPECT_EQ(terminal.cell(5, 50).attributes, "0;38;2;0;0;255;48;2;0;255;255");
}

TEST_F(TerminalRendererTest, SettingAPaletteEntryToTheColourItHasRepaintsNothing) {
  Show();
  // The constructor gave entry 6 this value already.
  screen.SetPalette(6, 7);
  EXPECT_EQ(Show(), "");
}

TEST_F(TerminalRendererTest, APaletteChangeThatKeepsTheNearestColourRepaintsNothing) {
  TerminalRenderer standard{ColourDepth::kStandard16};
  TerminalEmulator consoleTerminal{kScreenRows, kScreenColumns};
  consoleTerminal.Apply(standard.Frame(screen, kFullSize));
  screen.SetPalette(1, 1);  // dark blue to blue: both show as the console's blue
  // The frame is empty, so the emulator remains in step though nothing is applied to it here.
  EXPECT_EQ(standard.Frame(screen, kFullSize), "");
  screen.SetPalette(6, 27);
  consoleTerminal.Apply(standard.Frame(screen, kFullSize));
  EXPECT_EQ(consoleTerminal.written(), CellsWhere(screen, 6));
  // Code 34 is the blue foreground of entry 1, and 106 the bright cyan background nearest to the
  // new entry 6.
  EXPECT_EQ(consoleTerminal.cell(5, 50).attributes, "0;34;106");
}

TEST_F(TerminalRendererTest, BlinkingForegroundsSendBlinkWithTheColourSixteenBelow) {
  Show();
  screen.SetColours({23, 4});
  screen.Locate(15, 50, false);
  screen.Write("\xc9");
  Show();
  // Foreground 23 is 16 + 7: code 5 for the blink, then the light grey of entry 7.
  EXPECT_EQ(terminal.cell(15, 50).attributes, "0;5;38;2;170;170;170;48;2;170;0;0");
  EXPECT_EQ(terminal.cell(15, 50).glyph, U'\u2554');
}

TEST_F(TerminalRendererTest, ColoursAreSentAtTheTerminalsDepth) {
  struct Case {
    ColourDepth depth;
    const char* background;
    const char* highlight;
  };
  // In the 256-colour cube 127 is 16 + 36 x 3 + 3, with red and blue at 175, the step nearest to
  // 170. Without colours the highlight is told apart by reverse video, code 7.
  const Case cases[] = {
      {ColourDepth::kTrueColour, kBackgroundTrueColour, "0;38;2;255;255;255;48;2;170;0;170"},
      {ColourDepth::kXterm256, kBackground256, "0;38;5;231;48;5;127"},
      {ColourDepth::kStandard16, kBackground16, "0;97;45"},
      {ColourDepth::kMonochrome, "0", "0;7"},
  };
  for (const auto& [depth, background, highlight] : cases) {
    TerminalRenderer colours{depth};
    TerminalEmulator emulator{kScreenRows, kScreenColumns};
    emulator.Apply(colours.Frame(screen, kFullSize));
    EXPECT_EQ(emulator.cell(24, 1).attributes, background);
    EXPECT_EQ(emulator.cell(2, 10).attributes, highlight);
  }
}

// Without colours only the highlight bar is reversed, across its 40 columns, blanks included:
// a terminal erases in its background colour but never in reverse video, so no blank of a row
// is erased, neither in the first frame nor when the bar moves.
TEST_F(TerminalRendererTest, WithoutColoursTheHighlightBarIsTheListsOneReversedRow) {
  TerminalRenderer monochrome{ColourDepth::kMonochrome, {true, true}};
  TerminalEmulator emulator{kScreenRows, kScreenColumns};
  // The title is padded to the bar's 40 columns and must not be longer, or the unsigned
  // subtraction wraps round.
  const auto listRow = [this](int row, ColourPair colours, const std::string& title) {
    screen.SetColours(colours);
    screen.Locate(row, 3, false);
    screen.Write(title + std::string(40 - title.size(), ' '));
  };
  const auto expectRow = [&emulator](int row, const char* attributes) {
    for (int column = 3; column <= 42; ++column) {
      EXPECT_EQ(emulator.cell(row, column).attributes, attributes) << row << ", " << column;
    }
  };
  listRow(2, {15, 5}, "Hi");
  listRow(3, {0, 7}, "Abc");
  // Frame 1 has the bar on row 2 and frame 2 on row 3. The rows are swapped at the end of the
  // loop, after the checks, so the swap shows in the following frame.
  for (int frame = 1; frame <= 2; ++frame) {
    const std::string bytes = monochrome.Frame(screen, kFullSize);
    // The erase sequence ends in X, a letter that neither title contains.
    EXPECT_EQ(bytes.find('X'), std::string::npos) << "blanks erased in frame " << frame;
    emulator.Apply(bytes);
    expectRow(frame + 1, "0;7");
    expectRow(frame == 1 ? 3 : 2, "0");
    EXPECT_EQ(emulator.cell(1, 2).attributes, "0") << "the Item Box is plain";
    EXPECT_EQ(emulator.cell(24, 1).attributes, "0") << "the background is plain";
    listRow(2, {0, 7}, "Hi");
    listRow(3, {15, 5}, "Abc");
  }
}

TEST_F(TerminalRendererTest, ControlCodesAreShownAsGlyphsAndNeverMoveTheCursor) {
  Show();
  screen.SetColours({7, 1});
  screen.Locate(22, 1, false);
  std::string codes;
  // Code n lands in column n + 1, so 7, 10 and 13, which a terminal would take for bell, line feed
  // and carriage return, are looked up in columns 8, 11 and 14. The 0x7f follows in column 33.
  for (int code = 0; code < 32; ++code) codes += static_cast<char>(code);
  codes += '\x7f';
  screen.Write(codes);
  Show();  // the emulator fails on any raw control byte
  ExpectTerminalShowsScreen();
  EXPECT_EQ(terminal.cell(22, 8).glyph, U'\u2022');
  EXPECT_EQ(terminal.cell(22, 11).glyph, U'\u25D9');
  EXPECT_EQ(terminal.cell(22, 14).glyph, U'\u266A');
  EXPECT_EQ(terminal.cell(22, 33).glyph, U'\u2302');
}

TEST_F(TerminalRendererTest, TheCursorIsPlacedAndShownOnlyWhenVisible) {
  Show();
  EXPECT_FALSE(terminal.cursorVisible());
  screen.Locate(15, 49, true);
  // The position is sent before the cursor is switched on, so it does not appear in its old place
  // first.
  EXPECT_EQ(Show(), "\x1b[15;49H\x1b[?25h");
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_EQ(Show(), "");

  screen.SetColours({0, 7});
  screen.Write("ab");
  Show();
  EXPECT_EQ(terminal.written(), (std::set<Position>{{15, 49}, {15, 50}}));
  // Writing moves the screen's cursor and leaves it visible. The frame must therefore end with the
  // terminal's cursor just after the last character.
  EXPECT_EQ(terminal.cursor(), (Position{15, 51}));
  EXPECT_TRUE(terminal.cursorVisible());

  screen.Locate(24, 1, false);
  // The cursor has moved to row 24 as well, but a hidden cursor needs no position, so only the
  // hiding is sent.
  EXPECT_EQ(Show(), "\x1b[?25l");
  EXPECT_FALSE(terminal.cursorVisible());
}

// A hidden cursor is moved to where it rests after the frame's cells, and only when it is not
// there already; a visible cursor stands where the screen puts it.
TEST_F(TerminalRendererTest, AHiddenCursorRestsWhereItIsToldAndAVisibleOneWhereTheScreenPutsIt) {
  renderer.RestHiddenCursor(3, 3);
  screen.Locate(24, 1, false);
  Show();
  EXPECT_EQ(terminal.cursor(), (Position{3, 3}));
  EXPECT_FALSE(terminal.cursorVisible());
  EXPECT_EQ(Show(), "") << "the cursor rests there already";
  screen.Locate(10, 10, false);
  screen.Write("x");
  Show();
  EXPECT_EQ(terminal.cursor(), (Position{3, 3})) << "back after a cell was written";
  renderer.RestHiddenCursor(4, 3);
  EXPECT_EQ(Show(), "\n") << "one row down, the column kept";
  screen.Locate(15, 50, true);
  Show();
  EXPECT_EQ(terminal.cursor(), (Position{15, 50}));
  EXPECT_TRUE(terminal.cursorVisible());
}

// From where the cursor is known to stand, the renderer moves it by the shortest bytes: after
// "ab" written at `written`, the hidden cursor is sent to rest at `rest`.
TEST_F(TerminalRendererTest, TheCursorMovesByTheShortestBytes) {
  struct Case {
    Position written;
    Position rest;
    const char* move;
  };
  const Case cases[] = {
      {{5, 10}, {6, 12}, "\n"},            // a line feed keeps the column
      {{5, 10}, {7, 12}, "\n\n"},          // shorter than CSI 2 B
      {{24, 10}, {25, 12}, "\n"},          // onto the last row, which does not scroll
      {{5, 10}, {4, 12}, "\x1bM"},         // reverse index
      {{5, 10}, {2, 12}, "\x1b[3A"},       // up
      {{5, 10}, {20, 12}, "\x1b[15B"},     // down
      {{5, 10}, {5, 1}, "\r"},             // carriage return
      {{5, 10}, {5, 11}, "\b"},            // backspace
      {{5, 10}, {5, 3}, "\x1b[9D"},        // back
      {{5, 10}, {5, 2}, "\x1b[2G"},        // column position
      {{5, 10}, {5, 13}, "\xe2\x96\x92"},  // the unchanged cell written again
      {{5, 10}, {20, 2}, "\x1b[20;2H"},    // a position is shorter than two moves
      {{5, 10}, {12, 1}, "\x1b[12H"},      // a position in column 1 leaves the column out
      {{5, 10}, {6, 2}, "\n\x1b[2G"},      // down, then a column position
  };
  for (const Case& c : cases) {
    TextScreen fresh = screen;
    TerminalRenderer moving{ColourDepth::kTrueColour};
    TerminalEmulator shown{kScreenRows, kScreenColumns};
    shown.Apply(moving.Frame(fresh, kFullSize));
    fresh.ClearDirtyRows();
    fresh.SetColours({0, 7});
    fresh.Locate(c.written.first, c.written.second, false);
    fresh.Write("ab");
    moving.RestHiddenCursor(c.rest.first, c.rest.second);
    const std::string bytes = moving.Frame(fresh, kFullSize);
    shown.Apply(bytes);
    EXPECT_TRUE(bytes.ends_with(std::string("ab") + c.move))
        << c.rest.first << ", " << c.rest.second << ": " << ::testing::PrintToString(bytes);
    EXPECT_EQ(shown.cursor(), c.rest);
  }
}

// Two rows that change colour, as a moving bar does: the row in the terminal's current colours
// goes first, so the frame holds one colour change.
TEST_F(TerminalRendererTest, TheRowInTheCurrentColoursIsSentFirst) {
  Show();
  for (int row = 3; row <= 9; ++row) {
    Fill(screen, row - 1, 3, row - 1, 42, {0, 7});
    Fill(screen, row, 3, row, 42, {15, 5});
    const std::string bytes = Show();
    // The first move starts in the colours the first frame ended in.
    if (row > 3) {
      EXPECT_EQ(Count(bytes, "m"), 1) << row << ": " << ::testing::PrintToString(bytes);
    }
    ExpectTerminalShowsAFreshDraw(terminal, ColourDepth::kTrueColour);
  }
}

TEST_F(TerminalRendererTest, ALargerTerminalShowsTheScreenAtTheTopLeft) {
  TerminalEmulator large{40, 120};
  large.Apply(renderer.Frame(screen, {40, 120}));
  EXPECT_EQ(large.clears(), 1);
  // The area beyond the screen's rows and columns is left to the clear and gets no characters.
  EXPECT_EQ(large.written(), AllCells(kScreenRows, kScreenColumns));
  EXPECT_EQ(large.cell(1, 2).glyph, Cp437ToUnicode(0xb1));
}

// Also where the erase takes the background: the cells right of and below the screen keep the
// terminal's default colours, whatever colour the screen's commonest blank has.
TEST_F(TerminalRendererTest, ALargerTerminalKeepsItsDefaultColoursOutsideTheScreen) {
  for (const TerminalSize size :
       {TerminalSize{40, 120}, TerminalSize{25, 81}, TerminalSize{26, 80}}) {
    TerminalRenderer erasing{ColourDepth::kTrueColour, {.eraseTakesBackground = true}};
    TerminalEmulator large{size.rows, size.columns};
    large.Apply(erasing.Frame(screen, size));
    for (int row = 1; row <= size.rows; ++row) {
      for (int column = 1; column <= size.columns; ++column) {
        if (row <= kScreenRows && column <= kScreenColumns) continue;
        ASSERT_EQ(large.cell(row, column).attributes, "0")
            << row << ", " << column << " of " << size.rows << " x " << size.columns;
      }
    }
    EXPECT_EQ(large.cell(25, 80).attributes, kBackgroundTrueColour);
  }
}

TEST_F(TerminalRendererTest, ATerminalOf79By24ShowsAllThatTheMenuDraws) {
  TerminalEmulator small{24, 79};
  small.Apply(renderer.Frame(screen, {24, 79}));
  // The last row and the last column are cut off, and no position outside the 24 by 79 cells is
  // written.
  EXPECT_EQ(small.written(), AllCells(24, 79));
}

TEST_F(TerminalRendererTest, ASmallerTerminalShowsANoticeUntilItIsLargeEnough) {
  Show();
  TerminalEmulator tiny{20, 60};
  const std::string notice = renderer.Frame(screen, {20, 60});
  tiny.Apply(notice);
  EXPECT_NE(notice.find(kTerminalTooSmallNotice), std::string::npos);
  EXPECT_EQ(tiny.cell(1, 1).glyph, U'v');
  // The notice is already there for this size, so it is not sent again.
  EXPECT_EQ(renderer.Frame(screen, {20, 60}), "");
  // There are enough rows now, but 60 columns are still too few: both dimensions have to fit.
  EXPECT_NE(renderer.Frame(screen, {24, 60}).find(kTerminalTooSmallNotice), std::string::npos)
      << "a new size shows the notice again";

  // The screen has not changed since the first frame, yet all of it is sent, because the notice
  // has taken its place in the meantime.
  Show();
  EXPECT_EQ(terminal.written(), AllCells(kScreenRows, kScreenColumns));
  ExpectTerminalShowsScreen();
}

// The notice is wrapped between words to the terminal's width, down to 20 columns, and its way
// out is never cut; with fewer rows than lines the way out still shows.
TEST_F(TerminalRendererTest, TheNoticeFitsTheTerminalAndAlwaysShowsTheWayOut) {
  for (int columns = 20; columns < kSmallestTerminalColumns; ++columns) {
    for (const int rows : {1, 2, 5, 23}) {
      TerminalRenderer fresh{ColourDepth::kTrueColour};
      TerminalEmulator narrow{rows, columns};
      narrow.Apply(fresh.Frame(screen, {rows, columns}));
      std::u32string shown;
      bool wayOutOnOneRow = false;
      for (int row = 1; row <= rows; ++row) {
        std::u32string line;
        for (int column = 1; column <= columns; ++column) line += narrow.cell(row, column).glyph;
        wayOutOnOneRow = wayOutOnOneRow || line.find(U"(ESC to quit)") != std::u32string::npos;
        shown += line;
      }
      EXPECT_TRUE(wayOutOnOneRow) << columns << " x " << rows;
      if (rows >= 5) {
        EXPECT_NE(shown.find(U"veltro needs a"), std::u32string::npos) << columns << " x " << rows;
      }
    }
  }
  const auto lines = TooSmallNoticeLines(20, 24);
  EXPECT_EQ(lines, (std::vector<std::string>{"veltro needs a", "terminal of 79 x 24", "at least",
                                             "(ESC to quit)"}));
  EXPECT_EQ(TooSmallNoticeLines(78, 24),
            (std::vector<std::string>{std::string(kTerminalTooSmallNotice)}));
  EXPECT_EQ(TooSmallNoticeLines(20, 2),
            (std::vector<std::string>{"veltro needs a", "(ESC to quit)"}));
}

// A character in its background's colour cannot be seen: it goes out as a blank, so that
// without colours (where the colours show as plain or reverse video) it stays unseen too.
TEST_F(TerminalRendererTest, ACharacterInItsBackgroundsColourIsShownAsABlank) {
  Fill(screen, 14, 48, 16, 79, {1, 1});
  screen.Locate(15, 50, false);
  screen.SetColours({1, 1});
  screen.Write("\xcd\xba");
  for (const ColourDepth depth : {ColourDepth::kTrueColour, ColourDepth::kMonochrome}) {
    TerminalRenderer fresh{depth};
    TerminalEmulator shown{kScreenRows, kScreenColumns};
    shown.Apply(fresh.Frame(screen, kFullSize));
    for (int column = 48; column <= 79; ++column) {
      ASSERT_EQ(shown.cell(15, column).glyph, U' ') << column;
      if (depth == ColourDepth::kMonochrome) {
        ASSERT_EQ(shown.cell(15, column).attributes, "0") << "plain, not reversed: " << column;
      }
    }
  }
}

TEST_F(TerminalRendererTest, AfterAFrameOnlyTheRowsMarkedAsWrittenAreCompared) {
  Show();
  // A screen that differs on every row, of which only row 5 is marked.
  TextScreen other;
  other.ClearDirtyRows();
  other.SetColours({0, 7});
  other.Locate(5, 10, false);
  other.Write("ab");
  terminal.Apply(renderer.Frame(other, kFullSize));
  std::set<Position> row5;
  for (int column = 1; column <= kScreenColumns; ++column) row5.insert({5, column});
  EXPECT_EQ(terminal.written(), row5) << "every cell of row 5 differs, and only row 5 is marked";

  renderer.Invalidate();
  terminal.Apply(renderer.Frame(other, kFullSize));
  EXPECT_EQ(terminal.written(), AllCells(kScreenRows, kScreenColumns)) << "after Invalidate";
}

TEST_F(TerminalRendererTest, InvalidateAndANewSizeRedrawEverything) {
  Show();
  renderer.Invalidate();
  Show();
  // One clear from the first frame and one from the redraw.
  EXPECT_EQ(terminal.clears(), 2);
  EXPECT_EQ(terminal.written(), AllCells(kScreenRows, kScreenColumns));

  // A different size is enough for a full redraw even with the screen unchanged and without
  // Invalidate, as what the resized terminal shows can't be relied on.
  TerminalEmulator wider{kScreenRows, 100};
  wider.Apply(renderer.Frame(screen, {kScreenRows, 100}));
  EXPECT_EQ(wider.written(), AllCells(kScreenRows, kScreenColumns));
}

}  // namespace
}  // namespace veltro::platform
