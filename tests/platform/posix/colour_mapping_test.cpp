#include "platform/posix/colour_mapping.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text_screen.h"

namespace veltro::platform {
namespace {

Rgb FromHex(int hex) {
  return {(hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF};
}

TEST(ColourMapping, EgaBitsAddTwoThirdsAndOneThirdOfEachPrimary) {
  // Bits 0 to 2 add 0xAA to blue, green and red, and bits 3 to 5 add 0x55 to the same three. So 20
  // is 16 + 4, with 0x55 green and 0xAA red, and 37 is 32 + 4 + 1, with full red and 0xAA blue.
  const std::vector<std::pair<int, int>> colours = {
      {0, 0x000000},  {1, 0x0000AA},  {2, 0x00AA00},  {4, 0xAA0000},  {7, 0xAAAAAA},
      {8, 0x000055},  {16, 0x005500}, {32, 0x550000}, {20, 0xAA5500}, {27, 0x00FFFF},
      {37, 0xFF00AA}, {56, 0x555555}, {57, 0x5555FF}, {62, 0xFFFF55}, {63, 0xFFFFFF}};
  for (const auto& [ega, hex] : colours) EXPECT_EQ(EgaToRgb(ega), FromHex(hex)) << ega;
}

TEST(ColourMapping, TheStandardSixteenAreThePcColoursInTerminalOrder) {
  // Bit 0 of the index is red and bit 2 blue, the reverse of the EGA order, and bit 3 adds 0x55 to
  // all three. Index 3 breaks the pattern: it is brown, 0xAA5500, not 0xAAAA00.
  const std::vector<int> hexes = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA,
                                  0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                                  0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
  for (int index = 0; index < 16; ++index) {
    EXPECT_EQ(Standard16ToRgb(index), FromHex(hexes[index])) << index;
    EXPECT_EQ(NearestStandard16(FromHex(hexes[index])), index) << index;
  }
}

TEST(ColourMapping, NearestStandardSixteenForThePaletteColoursTheMenuSets) {
  struct Case {
    int ega;
    int index;
  };
  const std::vector<Case> cases = {
      {8, 4},    // dark blue: as near to black as to blue; shown as blue, not as black
      {32, 1},   // dark red likewise
      {7, 7},    // light grey
      {27, 14},  // bright cyan
      {37, 5},   // pink: magenta is nearest
      {20, 3},   // brown
  };
  for (const auto& [ega, index] : cases) EXPECT_EQ(NearestStandard16(EgaToRgb(ega)), index) << ega;
}

TEST(ColourMapping, NearestXterm256UsesTheCubeAndTheGreyRamp) {
  struct Case {
    int hex;
    int index;
  };
  // Cube indices are 16 + 36r + 6g + b over the levels 0, 95, 135, 175, 215 and 255; the ramp from
  // 232 holds the greys 8 + 10n. 0xAA00AA takes 170 to level 3, giving 16 + 108 + 3 = 127, but
  // 0xAAAAAA goes to 248, whose 168 is nearer to 170 than the cube's 175.
  const std::vector<Case> cases = {{0x000000, 16},  {0xFFFFFF, 231}, {0x00005F, 17},
                                   {0x000055, 17},  {0xAA00AA, 127}, {0xFF5555, 203},
                                   {0xAAAAAA, 248}, {0x555555, 240}, {0x080808, 232},
                                   {0xEEEEEE, 255}, {0x00FFFF, 51},  {0xFF00AA, 199}};
  for (const auto& [hex, index] : cases) EXPECT_EQ(NearestXterm256(FromHex(hex)), index) << hex;
}

TEST(ColourMapping, TerminalColoursCoverEveryEgaValueAtEachDepth) {
  const auto trueColours = TerminalColoursFor(ColourDepth::kTrueColour);
  const auto xterm = TerminalColoursFor(ColourDepth::kXterm256);
  const auto standard = TerminalColoursFor(ColourDepth::kStandard16);
  for (int ega = 0; ega < kEgaColourCount; ++ega) {
    const Rgb rgb = EgaToRgb(ega);
    EXPECT_EQ(trueColours[ega], (rgb.red << 16) | (rgb.green << 8) | rgb.blue) << ega;
    EXPECT_EQ(xterm[ega], NearestXterm256(rgb)) << ega;
    EXPECT_EQ(standard[ega], NearestStandard16(rgb)) << ega;
  }
}

// Without colours the light texts on coloured backgrounds are reversed and all else is plain:
// the highlight bar is the list's one reversed row, and the alerts and the prompt stand out.
TEST(ColourMapping, OnlyLightTextsOnColouredBackgroundsAreReversedWithoutColours) {
  struct Case {
    const char* what;
    int foreground;  // EGA colours, as the palette gives them at start-up and in edit mode
    int background;
    bool reversed;
  };
  // The labels give text attributes, the fields the EGA colours behind them. Light grey on EGA 8,
  // 0x000055, stays plain as on black, while on 4, 0xAA0000, it is reversed.
  const Case cases[] = {
      {"the background, 7 on 1", 7, 8, false},
      {"the Item Box and its rows, 0 on 7", 0, 7, false},
      {"the highlight bar and the title being edited, 15 on 5", 63, 5, true},
      {"the Instructions panel, 1 on 6", 8, 7, false},
      {"the Instructions panel in edit mode", 8, 27, false},
      {"the Instructions panel after a command key", 8, 37, false},
      {"the Information Box, 0 on 3", 0, 3, false},
      {"the alert lines, 7 on 4", 7, 4, true},
      {"a box drawn over, 1 on 1", 8, 8, false},
      {"the farewell, 7 on 0", 7, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShowsReversed(EgaToRgb(c.foreground), EgaToRgb(c.background)), c.reversed) << c.what;
  }
}

}  // namespace
}  // namespace veltro::platform
