#include "store/menu_lines.h"

#include <algorithm>
#include <utility>

namespace veltro::store {
namespace {

constexpr char kNul = '\0';
constexpr char kLf = '\n';
constexpr char kCr = '\r';
constexpr char kEndOfFile = '\x1a';

}  // namespace

LineSource MakeLineSource(std::string fileBytes) {
  fileBytes.erase(std::find(fileBytes.begin(), fileBytes.end(), kEndOfFile), fileBytes.end());
  fileBytes.erase(std::remove(fileBytes.begin(), fileBytes.end(), kNul), fileBytes.end());
  return LineSource{std::move(fileBytes)};
}

std::optional<Text> ReadLine(LineSource& source) {
  const std::string& bytes = source.bytes;
  size_t& at = source.next;
  if (at >= bytes.size()) return std::nullopt;
  Text line;
  while (at < bytes.size()) {
    const char byte = bytes[at++];
    if (byte == kCr) {
      if (at < bytes.size() && bytes[at] == kLf) ++at;
      return line;
    }
    line += byte;
    if (byte == kLf) {
      source.heldBareLf = true;
      if (at < bytes.size() && bytes[at] == kCr) line += bytes[at++];
    }
  }
  return line;
}

Text WritableLine(const Text& text) {
  Text line;
  for (const char byte : text) {
    if (byte == kNul || byte == kEndOfFile) continue;
    if (byte == kCr && (line.empty() || line.back() != kLf)) continue;
    line += byte;
  }
  while (!line.empty() && line.back() == kLf) line.pop_back();
  return line;
}

}  // namespace veltro::store
