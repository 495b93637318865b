#pragma once

#include <array>

namespace veltro::platform {

// The EGA palette's colours, numbered 0 to 63.
inline constexpr int kEgaColourCount = 64;

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// How many colours the terminal can show.
enum class ColourDepth {
  kTrueColour,  // any 24-bit colour
  kXterm256,    // the xterm 256-colour cube and grey ramp
  kStandard16,  // the 16 standard colours, as on the Linux console
  kMonochrome,  // no colours: plain or reverse video (NO_COLOR)
};

// Whether a colour pair shows in reverse video without colours: a light text on a coloured
// background (the highlight bar and the title being edited, the alert lines, the launch
// prompt). Every other pair shows plain, so that the bar is the list's one reversed row.
bool ShowsReversed(Rgb foreground, Rgb background);

// The colour of an EGA palette value (0 to 63): bits 0, 1 and 2 add blue, green and red at
// two thirds of full intensity, bits 3, 4 and 5 at one third.
Rgb EgaToRgb(int egaColour);

// The index (16 to 255) of the xterm cube or grey ramp colour nearest to `colour`. The first
// 16 indices are left out: terminals let their users redefine them.
int NearestXterm256(Rgb colour);

// The standard colour (0 to 15, in terminal order: 0 black, 1 red, ... 7 light grey, 8 dark
// grey, ... 15 white) nearest to `colour`.
int NearestStandard16(Rgb colour);
Rgb Standard16ToRgb(int index);
// The colour of a 0xRRGGBB value, as TerminalColoursFor packs it.
Rgb RgbFromPacked(int rrggbb);

// What the terminal is told for each EGA value at `depth`: 0xRRGGBB for 24-bit colour and for
// monochrome (whose style comes from the colours), else the terminal's colour index.
std::array<int, kEgaColourCount> TerminalColoursFor(ColourDepth depth);

}  // namespace veltro::platform
