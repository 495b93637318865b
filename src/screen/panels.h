#pragma once

#include <string_view>

#include "platform/text_screen.h"
#include "screen/text_sets.h"
#include "store/menu.h"

namespace veltro::screen {

// Draws the Instructions panel with `lines`; leaves 1 on 6 current.
void ShowInstructions(platform::TextScreen& screen, TextSet lines);
// Writes `note` on the last line of the Instructions panel, over the blank line the browsing
// instructions end with; ShowInstructions draws the panel without it again.
void ShowInstructionNote(platform::TextScreen& screen, std::string_view note);
// Draws the Information Box with the help lines of item cursorRow + scrollOffset, alert lines
// ("!!") in 7 on 4; leaves 0 on 3 current.
void ShowInformation(platform::TextScreen& screen, const store::Menu& menu, int cursorRow,
                     int scrollOffset);

}  // namespace veltro::screen
