#pragma once

#include "platform/text.h"

namespace veltro::launcher {

// The drive text: the first two characters of the command as typed (the whole command when it
// is shorter).
Text DriveText(const Text& command);

// Whether the command names a drive: its second character is ":".
bool NamesDrive(const Text& command);

// Whether the launch changes to the command's drive: a letter other than C (either case)
// followed by ":". Drive C: is where every launch batch ends anyway.
bool NeedsDriveLine(const Text& command);

}  // namespace veltro::launcher
