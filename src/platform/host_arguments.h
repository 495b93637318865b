#pragma once

#include <string>
#include <vector>

namespace veltro::platform {

// The program's arguments after its name, as UTF-8: POSIX hands them over as they are, Windows
// as UTF-16 that the C run-time would squeeze into the ANSI code page.
std::vector<std::string> HostArguments(int argc, char** argv);

}  // namespace veltro::platform
