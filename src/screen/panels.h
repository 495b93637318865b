#pragma once

#include <string_view>

#include "platform/text_screen.h"
#include "screen/text_sets.h"
#include "store/menu.h"

namespace veltro::screen {

// Draws the Instructions panel with `lines`; leaves 1 on 6 current.
void ShowInstructions(platform::TextScreen& screen, TextSet lines);
// Writes `note` on the last line of the Instructions panel until the next key, over the last line
// of the instructions shown (blank while browsing); RemoveInstructionNote takes it away. Both
// leave the current colours as they were, so that what is drawn next finds them as it would
// without a note.
void ShowInstructionNote(platform::TextScreen& screen, std::string_view note);
// Draws the Instructions panel with `lines` again, without the note.
void RemoveInstructionNote(platform::TextScreen& screen, TextSet lines);
// Draws the Information Box with the help lines of item cursorRow + scrollOffset, alert lines
// ("!!") in 7 on 4; leaves 0 on 3 current.
void ShowInformation(platform::TextScreen& screen, const store::Menu& menu, int cursorRow,
                     int scrollOffset);

}  // namespace veltro::screen
