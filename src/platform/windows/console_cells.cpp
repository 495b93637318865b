/*
 * Translates the text screen model into what the Windows console takes: a frame of character cells
 * with packed attributes, and a table of colours. The cells carry attribute numbers only and the
 * table gives those their colours, so a screen needs both. Comparing two frames tells which rows
 * have to be written again. Nothing here calls the console or keeps state.
 */
#include "platform/windows/console_cells.h"

#include "platform/cp437.h"

namespace veltro::platform {
namespace {

constexpr int kBlinkingForeground = 16;
constexpr int kBrightBackground = 8;
constexpr int kBackgroundShift = 4;
constexpr int kLowAttribute = 15;
constexpr int kLowBackground = 7;

bool SameCell(const CHAR_INFO& a, const CHAR_INFO& b) {
  return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

// One third of full intensity per bit: the high bit of a colour is worth two thirds.
constexpr int kThird = 0x55;

}  // namespace

WORD ConsoleAttribute(ColourPair colours) {
  int background = colours.background & kLowBackground;
  // The blink takes the fourth background bit, which the mask above has left free: foreground 20
  // on background 1 gives 4 | (9 << 4), or 0x94.
  if (colours.foreground >= kBlinkingForeground) background |= kBrightBackground;
  return static_cast<WORD>((colours.foreground & kLowAttribute) | (background << kBackgroundShift));
}

ConsoleFrame FrameOf(const TextScreen& screen) {
  ConsoleFrame frame{};
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.cell(row, column);
      CHAR_INFO& out = frame[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))];
      out.Char.UnicodeChar = static_cast<WCHAR>(Cp437ToUnicode(cell.code));
      out.Attributes = ConsoleAttribute(cell.colours);
    }
  }
  return frame;
}

std::vector<int> ChangedRows(const ConsoleFrame& shown, const ConsoleFrame& wanted) {
  std::vector<int> rows;
  for (int row = 1; row <= kScreenRows; ++row) {
    const size_t start = static_cast<size_t>((row - 1) * kScreenColumns);
    for (size_t i = start; i < start + kScreenColumns; ++i) {
      if (!SameCell(shown[i], wanted[i])) {
        rows.push_back(row);
        // One differing cell is enough; leaving the row here lists it only once.
        break;
      }
    }
  }
  return rows;
}

COLORREF EgaColourRef(int egaColour) {
  const auto level = [egaColour](int highBit, int lowBit) {
    return static_cast<BYTE>(((egaColour >> highBit) & 1) * 2 * kThird +
                             ((egaColour >> lowBit) & 1) * kThird);
  };
  // Red, green and blue each pair a high bit with a low one: colour 20 has bits 2 and 4 set, which
  // gives red 0xAA, green 0x55 and blue 0.
  return RGB(level(2, 5), level(1, 4), level(0, 3));
}

ConsoleColourTable ColourTableFor(const TextScreen& screen) {
  ConsoleColourTable table{};
  for (int attribute = 0; attribute < kPaletteSize; ++attribute) {
    table[static_cast<size_t>(attribute)] = EgaColourRef(screen.palette(attribute));
  }
  return table;
}

}  // namespace veltro::platform
