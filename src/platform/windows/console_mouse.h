#pragma once

#include <windows.h>

#include "platform/mouse.h"

namespace veltro::platform {

// The mouse event of one console mouse record, as the terminal's mouse reports give them: row
// and column from 1; a wheel notch up or down by the sign of the high word of the button
// state (a sideways wheel is of no use); a move, with or without a button held, a drag; a
// button going down a press and going up a release of that button (a double click's second
// press is a press too: the program times clicks itself); Shift, Alt and Ctrl held. The
// milliseconds are left to the caller. `heldButtons` holds the buttons down before the record,
// which tell a press from a release, and the record updates it.
MouseEvent MouseEventFromRecord(const MOUSE_EVENT_RECORD& record, DWORD& heldButtons);

}  // namespace veltro::platform
