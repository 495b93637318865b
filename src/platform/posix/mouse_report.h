#pragma once

#include <string_view>

#include "platform/mouse.h"

namespace veltro::platform {

// The event of an SGR mouse report, CSI < parameters M (a press, a move or a wheel notch) or
// CSI < parameters m (a release): `parameters` are the three numbers after the '<', the button
// code, the column and the row. A report whose numbers are missing, extra or out of range is an
// event of no use (MouseAction::kOther).
MouseEvent SgrMouseEvent(std::string_view parameters, bool released);

// The event of an X10 mouse report, CSI M followed by three bytes: the button code, the column
// and the row, each plus 32.
MouseEvent X10MouseEvent(unsigned char button, unsigned char column, unsigned char row);

// Whether `byte` may stand in an X10 mouse report after CSI M.
bool IsX10ReportByte(unsigned char byte);

}  // namespace veltro::platform
