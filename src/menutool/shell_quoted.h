#pragma once

#include <string>
#include <string_view>

namespace veltro::menutool {

// `text` in single quotes for a POSIX shell, each single quote in it written as '\'': a word
// that a hint's command line can hold as it stands.
std::string ShellQuoted(std::string_view text);

}  // namespace veltro::menutool
