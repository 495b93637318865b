#pragma once

#include "platform/text.h"

namespace veltro::shell {

// The command line's text: the arguments joined with single blanks, UTF-8 turned into CP437.
Text CommandLineText(int argc, const char* const* argv);
// The menu's name: the first word of the command line (blanks in front skipped, a NUL or CR
// ends the line, only a blank ends the word), letters a-z upper-cased.
Text MenuNameFromCommandLine(const Text& commandLine);

}  // namespace veltro::shell
