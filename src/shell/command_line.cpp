/*
 * Rebuilds one command line from the separate arguments and takes the menu's name from it.
 */
#include "shell/command_line.h"

#include "platform/cp437.h"

namespace veltro::shell {

Text CommandLineText(int argc, const char* const* argv) {
  std::string joined;
  for (int i = 0; i < argc; ++i) {
    if (i > 0) joined += ' ';
    joined += argv[i];
  }
  return platform::Utf8ToCp437(joined);
}

Text MenuNameFromCommandLine(const Text& commandLine) {
  const size_t start = commandLine.find_first_not_of(' ');
  if (start == Text::npos) return {};
  // The explicit length 2 keeps the NUL in the search set; with no terminator found, substr runs
  // to the end.
  Text name =
      commandLine.substr(start, commandLine.find_first_of(std::string("\0\r", 2), start) - (start));
  return UpperCaseAscii(name.substr(0, name.find(' ')));
}

}  // namespace veltro::shell
