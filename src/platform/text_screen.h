#pragma once

#include <array>
#include <bitset>
#include <span>
#include <string>
#include <string_view>

namespace veltro::platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kPaletteSize = 16;

// A colour pair: foreground attribute 0 to 15 (16 to 31 for the same colour blinking) and
// background attribute 0 to 7.
struct ColourPair {
  int foreground = 7;
  int background = 0;
  friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

// One character cell: a CP437 code and its colours.
struct Cell {
  unsigned char code = ' ';
  ColourPair colours;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Cursor {
  int row = 1;
  int column = 1;
  bool visible = false;
};

// The power-on EGA palette: the display colour (0 to 63) of each attribute.
inline constexpr std::array<int, kPaletteSize> kStandardPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                                   56, 57, 58, 59, 60, 61, 62, 63};

// The rows whose cells changed since the display last cleared the marks; bit 0 is row 1.
using DirtyRows = std::bitset<kScreenRows>;

// The DOS colour text screen as a model: what every display shows and what tests inspect.
// Every byte written lands in a cell as it stands; no code acts as a control character.
// It marks the rows whose cells a write changed and, on a clear, a scroll or a palette change,
// every row, so that a display compares only those with what it shows.
class TextScreen {
 public:
  TextScreen();

  void SetColours(ColourPair colours) { colours_ = colours; }
  ColourPair colours() const { return colours_; }

  // Every cell becomes a blank in the current colours; the cursor goes to (1, 1).
  void Clear();
  // Positions the cursor; the position is clamped to the screen.
  void Locate(int row, int column, bool visible);
  // Writes at the cursor; writing column 80 moves the cursor on as a line end does.
  void Write(std::string_view bytes);
  // Writes `byte` `count` times, as Write does.
  void WriteRepeated(char byte, int count);
  // Writes `bytes` cut or filled with blanks to `width` cells, as Write does.
  void WriteFitted(std::string_view bytes, int width);
  // Writes, then moves to column 1 of the next row; a line end on row 25 scrolls the screen
  // up by one row and leaves a blank row 25 in the current colours.
  void WriteLine(std::string_view bytes);

  void SetPalette(int attribute, int egaColour);
  int palette(int attribute) const { return palette_.at(attribute); }
  const std::array<int, kPaletteSize>& paletteEntries() const { return palette_; }

  const Cell& cell(int row, int column) const { return cells_.at(Index(row, column)); }
  std::span<const Cell, kScreenColumns> rowCells(int row) const {
    return std::span<const Cell, kScreenColumns>(&cells_.at(Index(row, 1)), kScreenColumns);
  }
  const Cursor& cursor() const { return cursor_; }
  // The 80 CP437 codes of one row.
  std::string RowText(int row) const;

  const DirtyRows& dirtyRows() const { return dirtyRows_; }
  // Called by the display once it shows the screen as it now is.
  void ClearDirtyRows() { dirtyRows_.reset(); }

 private:
  static size_t Index(int row, int column) {
    return static_cast<size_t>((row - 1) * kScreenColumns + (column - 1));
  }
  template <typename ByteAt>
  void Put(size_t count, ByteAt byteAt);
  void LineEnd();
  void ScrollUp();

  std::array<Cell, kScreenRows * kScreenColumns> cells_;
  ColourPair colours_;
  Cursor cursor_;
  std::array<int, kPaletteSize> palette_ = kStandardPalette;
  DirtyRows dirtyRows_;
};

}  // namespace veltro::platform
