#include "platform/posix/colour_mapping.h"

#include "platform/text_screen.h"

namespace veltro::platform {
namespace {

constexpr int kTwoThirds = 0xAA;
constexpr int kOneThird = 0x55;
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kCubeStart = 16;
constexpr int kGreyStart = 232;
constexpr int kGreySteps = 24;
constexpr int kGreyFirstLevel = 8;
constexpr int kGreyStep = 10;
constexpr int kStandardColours = 16;
// A background at least this light (of 255) is a colour, not the dark screen background.
constexpr int kColouredBackground = 32;

int ChannelLevel(int egaColour, int twoThirdsBit) {
  return ((egaColour >> twoThirdsBit) & 1) * kTwoThirds +
         ((egaColour >> (twoThirdsBit + 3)) & 1) * kOneThird;
}

int DistanceSquared(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

int Brightness(Rgb colour) {
  return colour.red + colour.green + colour.blue;
}

// How light a colour looks, 0 to 255.
int Luminance(Rgb colour) {
  return (299 * colour.red + 587 * colour.green + 114 * colour.blue) / 1000;
}

int Packed(Rgb colour) {
  return (colour.red << 16) | (colour.green << 8) | colour.blue;
}

// True when `candidate` is a better match for `wanted` than `best`. Of two equally near
// colours the brighter one wins, so that a dim colour (dark blue at one third) shows as a
// colour rather than as black.
bool Nearer(Rgb wanted, Rgb candidate, Rgb best) {
  const int candidateDistance = DistanceSquared(wanted, candidate);
  const int bestDistance = DistanceSquared(wanted, best);
  return candidateDistance < bestDistance ||
         (candidateDistance == bestDistance && Brightness(candidate) > Brightness(best));
}

Rgb Xterm256ToRgb(int index) {
  if (index >= kGreyStart) {
    const int level = kGreyFirstLevel + kGreyStep * (index - kGreyStart);
    return {level, level, level};
  }
  const int cube = index - kCubeStart;
  return {kCubeLevels[cube / 36], kCubeLevels[(cube / 6) % 6], kCubeLevels[cube % 6]};
}

}  // namespace

bool ShowsReversed(Rgb foreground, Rgb background) {
  return Luminance(foreground) > Luminance(background) &&
         Luminance(background) >= kColouredBackground;
}

Rgb RgbFromPacked(int rrggbb) {
  return {(rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF};
}

Rgb EgaToRgb(int egaColour) {
  return {ChannelLevel(egaColour, 2), ChannelLevel(egaColour, 1), ChannelLevel(egaColour, 0)};
}

Rgb Standard16ToRgb(int index) {
  // Terminal colour order counts red as bit 0 and blue as bit 2, the PC's attributes the other
  // way round; the colours themselves are those of the PC's standard palette.
  const int attribute = (index & 0b1010) | ((index & 1) << 2) | ((index >> 2) & 1);
  return EgaToRgb(kStandardPalette[attribute]);
}

int NearestXterm256(Rgb colour) {
  int best = kCubeStart;
  for (int index = kCubeStart + 1; index < kGreyStart + kGreySteps; ++index) {
    if (Nearer(colour, Xterm256ToRgb(index), Xterm256ToRgb(best))) best = index;
  }
  return best;
}

int NearestStandard16(Rgb colour) {
  int best = 0;
  for (int index = 1; index < kStandardColours; ++index) {
    if (Nearer(colour, Standard16ToRgb(index), Standard16ToRgb(best))) best = index;
  }
  return best;
}

std::array<int, kEgaColourCount> TerminalColoursFor(ColourDepth depth) {
  std::array<int, kEgaColourCount> colours{};
  for (int ega = 0; ega < kEgaColourCount; ++ega) {
    const Rgb rgb = EgaToRgb(ega);
    switch (depth) {
      case ColourDepth::kTrueColour:
      case ColourDepth::kMonochrome:
        colours[ega] = Packed(rgb);
        break;
      case ColourDepth::kXterm256:
        colours[ega] = NearestXterm256(rgb);
        break;
      case ColourDepth::kStandard16:
        colours[ega] = NearestStandard16(rgb);
        break;
    }
  }
  return colours;
}

}  // namespace veltro::platform
