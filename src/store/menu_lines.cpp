#include "store/menu_lines.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace veltro::store {
namespace {

constexpr char kNul = '\0';
constexpr char kLf = '\n';
constexpr char kCr = '\r';
constexpr char kEndOfFile = '\x1a';
constexpr std::string_view kLineEndBytes = "\r\n";
// The bytes a line cannot always hold as they are (NUL, CR and byte 26).
constexpr std::string_view kUnwritableBytes{"\0\r\x1a", 3};

}  // namespace

LineSource MakeLineSource(std::string fileBytes) {
  fileBytes.erase(std::find(fileBytes.begin(), fileBytes.end(), kEndOfFile), fileBytes.end());
  fileBytes.erase(std::remove(fileBytes.begin(), fileBytes.end(), kNul), fileBytes.end());
  return LineSource{std::move(fileBytes)};
}

std::optional<Text> ReadLine(LineSource& source) {
  const std::string_view bytes = source.bytes;
  size_t& at = source.next;
  if (at >= bytes.size()) return std::nullopt;
  Text line;
  for (;;) {
    const size_t lineEnd = std::min(bytes.find_first_of(kLineEndBytes, at), bytes.size());
    line.append(bytes.substr(at, lineEnd - at));
    at = lineEnd;
    if (at == bytes.size()) return line;
    if (bytes[at++] == kCr) {
      if (at < bytes.size() && bytes[at] == kLf) ++at;
      return line;
    }
    line += kLf;
    source.heldBareLf = true;
    if (at < bytes.size() && bytes[at] == kCr) line += bytes[at++];
  }
}

Text WritableLine(const Text& text) {
  if (text.find_first_of(kUnwritableBytes) == Text::npos && (text.empty() || text.back() != kLf)) {
    return text;
  }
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
