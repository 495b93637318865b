#pragma once

#include <limits>
#include <string_view>

#include "platform/text.h"

namespace veltro::store {

// The largest count the reader takes; a larger one reads as this. No file that fits in memory
// holds so many items, so such a count still fails when the items run out.
inline constexpr int kCountLimit = std::numeric_limits<int>::max();

// The number of items a count line gives: its decimal digits, with blanks, tabs and LF bytes
// skipped wherever they stand, up to the first other byte (a sign, a point or a letter ends the
// number). A line that begins with no number reads as 0.
int CountFromLine(std::string_view line);
// The count line a menu file of `count` items is written with: a blank, then the count.
Text CountLineOf(int count);

}  // namespace veltro::store
