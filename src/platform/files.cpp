#include "platform/files.h"

namespace veltro::platform {

std::string CrLfLines(const std::vector<Text>& lines) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace veltro::platform
