#pragma once

#include <string>
#include <string_view>

namespace veltro::menutool {

// The count and the word, with an "s" unless the count is 1: "1 item", "3 errors".
inline std::string Plural(size_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

}  // namespace veltro::menutool
