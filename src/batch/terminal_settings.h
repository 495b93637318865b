#pragma once

#include <termios.h>

namespace veltro::batch {

// Sets the terminal's settings, once more when a signal cut the call short; false when the
// terminal refuses them.
bool SetTerminalSettings(int fd, const termios& settings);

// Gives the terminal back the settings it had; when it refuses, says so on standard error with
// how to set them right, since the shell after veltro-batch would otherwise start in a mode it
// cannot read keys in.
void GiveBackTerminalSettings(int fd, const termios& settings);

}  // namespace veltro::batch
