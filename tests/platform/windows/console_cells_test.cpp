/*
 * Checks how a TextScreen is translated for the Windows console. FrameOf turns the screen into one
 * array of characters and attributes, ChangedRows compares two such frames, and ColourTableFor
 * turns the palette into RGB values through the EGA colours.
 */
#include "platform/windows/console_cells.h"

#include <gtest/gtest.h>

namespace veltro::platform {
namespace {

struct AttributeCase {
  ColourPair colours;
  WORD attribute;
};

class ConsoleAttributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(ConsoleAttributes, PutTheForegroundLowAndTheBackgroundHigh) {
  EXPECT_EQ(ConsoleAttribute(GetParam().colours), GetParam().attribute);
}

// In {23, 4} the foreground is 16 + 7: the 7 stays in the low digit, and the 16 for blinking adds
// 8 to background 4, which gives 0xC7.
INSTANTIATE_TEST_SUITE_P(Pairs, ConsoleAttributes,
                         ::testing::Values(AttributeCase{{7, 0}, 0x07}, AttributeCase{{0, 7}, 0x70},
                                           AttributeCase{{15, 5}, 0x5F},
                                           AttributeCase{{1, 1}, 0x11},
                                           // A blinking foreground shows as the bright background.
                                           AttributeCase{{23, 4}, 0xC7},
                                           AttributeCase{{31, 0}, 0x8F}));

TEST(ConsoleFrame, HoldsEachCodeAsItsUnicodeCharacterWithItsAttribute) {
  TextScreen screen;
  screen.SetColours({15, 5});
  screen.Locate(2, 3, false);
  screen.Write("\xC9\xCD\xE0\x18");
  const ConsoleFrame frame = FrameOf(screen);
  const auto at = [&frame](int row, int column) {
    // The frame runs row after row: cell (2, 3) is at 1 * 80 + 3 - 1 = 82.
    return frame[static_cast<size_t>((row - 1) * kScreenColumns + column - 1)];
  };
  EXPECT_EQ(at(2, 3).Char.UnicodeChar, L'\u2554');
  EXPECT_EQ(at(2, 4).Char.UnicodeChar, L'\u2550');
  EXPECT_EQ(at(2, 5).Char.UnicodeChar, L'\u03B1');
  EXPECT_EQ(at(2, 6).Char.UnicodeChar, L'\u2191');
  EXPECT_EQ(at(2, 6).Attributes, 0x5F);
  EXPECT_EQ(at(2, 7).Char.UnicodeChar, L' ');
  EXPECT_EQ(at(2, 7).Attributes, 0x07);
}

TEST(ConsoleFrame, ChangedRowsAreThoseWithADifferentCharacterOrAttribute) {
  TextScreen screen;
  const ConsoleFrame before = FrameOf(screen);
  EXPECT_TRUE(ChangedRows(before, before).empty());
  screen.Locate(3, 80, false);
  screen.Write("x");
  // The blank written in these colours differs from the one before it by its attribute alone.
  screen.SetColours({7, 1});
  screen.Locate(25, 1, false);
  screen.Write(" ");
  EXPECT_EQ(ChangedRows(before, FrameOf(screen)), (std::vector<int>{3, 25}));
  // A zeroed frame holds character 0, not blanks, so every row counts as changed.
  ConsoleFrame nothingShown{};
  EXPECT_EQ(ChangedRows(nothingShown, before).size(), static_cast<size_t>(kScreenRows));
}

TEST(ConsoleColourTable, ShowsTheEgaColourOfEachPaletteEntry) {
  EXPECT_EQ(EgaColourRef(0), RGB(0, 0, 0));
  EXPECT_EQ(EgaColourRef(1), RGB(0, 0, 0xAA));
  EXPECT_EQ(EgaColourRef(7), RGB(0xAA, 0xAA, 0xAA));
  EXPECT_EQ(EgaColourRef(8), RGB(0, 0, 0x55));
  // The low three bits add 0xAA to blue, green and red, the high three add 0x55. So 20 = 16 + 4 is
  // red 0xAA with green 0x55.
  EXPECT_EQ(EgaColourRef(20), RGB(0xAA, 0x55, 0));
  EXPECT_EQ(EgaColourRef(27), RGB(0, 0xFF, 0xFF));
  EXPECT_EQ(EgaColourRef(37), RGB(0xFF, 0, 0xAA));
  EXPECT_EQ(EgaColourRef(63), RGB(0xFF, 0xFF, 0xFF));

  TextScreen screen;
  EXPECT_EQ(ColourTableFor(screen)[6], RGB(0xAA, 0x55, 0));
  screen.SetPalette(1, 8);
  screen.SetPalette(6, 27);
  const ConsoleColourTable table = ColourTableFor(screen);
  EXPECT_EQ(table[1], RGB(0, 0, 0x55));
  EXPECT_EQ(table[6], RGB(0, 0xFF, 0xFF));
  EXPECT_EQ(table[15], RGB(0xFF, 0xFF, 0xFF));
}

}  // namespace
}  // namespace veltro::platform
