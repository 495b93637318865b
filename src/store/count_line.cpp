#include "store/count_line.h"

#include <algorithm>
#include <string>

namespace veltro::store {
namespace {

bool IsSkipped(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n';
}

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

}  // namespace

int CountFromLine(std::string_view line) {
  long long count = 0;
  for (const char byte : line) {
    if (IsSkipped(byte)) continue;
    if (!IsDigit(byte)) break;
    // Clamping at each digit keeps the long long at or below kCountLimit * 10 + 9 before the min.
    count = std::min<long long>(count * 10 + (byte - '0'), kCountLimit);
  }
  return static_cast<int>(count);
}

Text CountLineOf(int count) {
  return " " + std::to_string(count);
}

}  // namespace veltro::store
