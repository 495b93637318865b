#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "platform/text_screen.h"

namespace veltro::platform {

// The console's cells of the whole 80 x 25 screen, row by row.
using ConsoleFrame = std::array<CHAR_INFO, kScreenRows * kScreenColumns>;
// The console's colour table: the colour shown for each of the 16 attributes.
using ConsoleColourTable = std::array<COLORREF, kPaletteSize>;

// The console attribute of a colour pair: the foreground in the low four bits, the background
// in the high four. A blinking foreground (16 to 31) shows as the bright background, as the
// console cannot blink.
WORD ConsoleAttribute(ColourPair colours);

// The console's cells for the text screen: each CP437 code as its Unicode character.
ConsoleFrame FrameOf(const TextScreen& screen);

// The rows (1 to 25) whose cells differ between two frames.
std::vector<int> ChangedRows(const ConsoleFrame& shown, const ConsoleFrame& wanted);

// The colour of an EGA palette value (0 to 63): bits 0, 1 and 2 add blue, green and red at two
// thirds of full intensity, bits 3, 4 and 5 at one third.
COLORREF EgaColourRef(int egaColour);

// The colour table that shows the screen's palette: attribute n shows the EGA colour of palette
// entry n, so that a palette change recolours every cell of that attribute at once.
ConsoleColourTable ColourTableFor(const TextScreen& screen);

}  // namespace veltro::platform
