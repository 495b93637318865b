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
  const std::vector<std::pair<int, int>> colours = {
      {0, 0x000000},  {1, 0x0000AA},  {2, 0x00AA00},  {4, 0xAA0000},  {7, 0xAAAAAA},
      {8, 0x000055},  {16, 0x005500}, {32, 0x550000}, {20, 0xAA5500}, {27, 0x00FFFF},
      {37, 0xFF00AA}, {56, 0x555555}, {57, 0x5555FF}, {62, 0xFFFF55}, {63, 0xFFFFFF}};
  for (const auto& [ega, hex] : colours) EXPECT_EQ(EgaToRgb(ega), FromHex(hex)) << ega;
}

TEST(ColourMapping, TheStandardSixteenAreThePcColoursInTerminalOrder) {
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

TEST(ColourMapping, ANonEmptyNoColorTakesTheColoursAway) {
  EXPECT_EQ(ColourDepthFor("xterm-256color", "truecolor", "1"), ColourDepth::kMonochrome);
  EXPECT_EQ(ColourDepthFor("linux", nullptr, "yes"), ColourDepth::kMonochrome);
  EXPECT_EQ(ColourDepthFor("linux", nullptr, ""), ColourDepth::kStandard16);
  EXPECT_EQ(ColourDepthFor("xterm", "truecolor", nullptr), ColourDepth::kTrueColour);
}

// Without colours every part of the screen still stands apart from what lies around it.
TEST(ColourMapping, TheMonochromeStylesKeepThePartsOfTheScreenApart) {
  const auto style = [](ColourPair pair) {
    return MonochromeStyleFor(EgaToRgb(kStandardPalette[pair.foreground & 15]),
                              EgaToRgb(kStandardPalette[pair.background]));
  };
  const ColourPair background{7, 1}, itemBox{0, 7}, highlight{15, 5}, information{0, 3},
      alert{7, 4}, promptBox{23, 4};
  // Palette entry 1 shows dark blue (8) and entry 6 light grey (7), as set at start-up.
  const auto panel = MonochromeStyleFor(EgaToRgb(8), EgaToRgb(7));
  EXPECT_EQ(style(background), (MonochromeStyle{false, false}));
  EXPECT_EQ(style(itemBox), (MonochromeStyle{true, false}));
  EXPECT_EQ(panel, (MonochromeStyle{true, false}));
  EXPECT_EQ(style(information), (MonochromeStyle{true, false}));
  EXPECT_EQ(style(highlight), (MonochromeStyle{false, true})) << "the bar stands out of the list";
  EXPECT_EQ(style(alert), (MonochromeStyle{false, true})) << "alerts stand out of their box";
  EXPECT_EQ(style(promptBox), (MonochromeStyle{false, true})) << "the prompt stands out";
}

TEST(ColourMapping, DepthComesFromColortermThenTerm) {
  struct Case {
    const char* term;
    const char* colorterm;
    ColourDepth depth;
  };
  const std::vector<Case> cases = {
      {"xterm-256color", "truecolor", ColourDepth::kTrueColour},
      {"xterm", "24bit", ColourDepth::kTrueColour},
      {"linux", "truecolor", ColourDepth::kTrueColour},
      {"linux", nullptr, ColourDepth::kStandard16},
      {"linux", "", ColourDepth::kStandard16},
      {"xterm-256color", nullptr, ColourDepth::kXterm256},
      {"screen", "yes", ColourDepth::kXterm256},
      {"linux-m", nullptr, ColourDepth::kXterm256},
      {nullptr, nullptr, ColourDepth::kXterm256},
  };
  for (const auto& [term, colorterm, depth] : cases) {
    EXPECT_EQ(ColourDepthFor(term, colorterm), depth)
        << (term ? term : "(none)") << " / " << (colorterm ? colorterm : "(none)");
  }
}

}  // namespace
}  // namespace veltro::platform
