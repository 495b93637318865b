#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltro::platform {

// The notice a terminal too small for the menu shows instead, and its way out, which ends it.
inline constexpr std::string_view kTerminalTooSmallNotice =
    "veltro needs a terminal of 79 x 24 at least (ESC to quit)";
inline constexpr std::string_view kTerminalTooSmallWayOut = "(ESC to quit)";

// The notice's lines in a terminal of `columns` and `rows`: wrapped between words, the way out
// never split, and a word longer than a line cut into pieces. Where there are too few rows, the
// lines before the last are dropped from the end, so that the way out always shows.
std::vector<std::string> TooSmallNoticeLines(int columns, int rows);

}  // namespace veltro::platform
