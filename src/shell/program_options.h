#pragma once

#include <optional>
#include <ostream>

namespace veltro::shell {

// The exit status of a command line that cannot be used (no menu name).
inline constexpr int kUsageStatus = 2;

// Answers a command line that asks for help (--help, -h, /?) or the version (--version) as
// its first argument, or that names no menu: the text goes to `out` (help, version) or `err`
// (no name), and the exit status is returned. Nothing when the command line names a menu.
std::optional<int> AnswerOptions(int argc, const char* const* argv, std::ostream& out,
                                 std::ostream& err);

}  // namespace veltro::shell
