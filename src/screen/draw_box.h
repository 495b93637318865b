#pragma once

#include "platform/text_screen.h"
#include "screen/layout.h"

namespace veltro::screen {

// What a box drawn leaves inside its edges: blanks, or the cells as they are (for a box whose
// inside is written over at once, such as the Information Box with its help lines).
enum class BoxInside { kBlank, kKept };

// Draws a filled double-line box in the current colours: top edge, bottom edge, then the inner
// rows from the top. Requires right >= left + 1 and bottom >= top + 1.
void DrawBox(platform::TextScreen& screen, int top, int left, int bottom, int right);

// Sets the box's colours, draws it and writes its caption, if it has one, in the same colours.
void DrawLaidOutBox(platform::TextScreen& screen, const BoxLayout& box,
                    BoxInside inside = BoxInside::kBlank);

}  // namespace veltro::screen
