#include "store/menu_lines.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace veltro::store {
namespace {

constexpr char kNul = '\0';
constexpr char kLf = '\n';
constexpr char kCr = '\r';
constexpr char kEndOfFile = '\x1a';

const char* Find(std::string_view bytes, size_t from, char byte) {
  if (from >= bytes.size()) return nullptr;
  return static_cast<const char*>(std::memchr(bytes.data() + from, byte, bytes.size() - from));
}

}  // namespace

LineSource MakeLineSource(platform::ByteBuffer fileBytes) {
  // The cut comes first, so the NUL pass touches only bytes that stay.
  if (const char* end = Find(fileBytes, 0, kEndOfFile)) fileBytes.resize(end - fileBytes.data());
  if (Find(fileBytes, 0, kNul) != nullptr) {
    char* const begin = fileBytes.data();
    fileBytes.resize(std::remove(begin, begin + fileBytes.size(), kNul) - begin);
  }
  return LineSource{std::make_shared<const platform::ByteBuffer>(std::move(fileBytes))};
}

std::optional<std::string_view> ReadLine(LineSource& source) {
  const std::string_view bytes = *source.bytes;
  const size_t start = source.next;
  if (start >= bytes.size()) return std::nullopt;
  // The line ends at the first CR that does not directly follow a LF of the line's own text.
  size_t end = start;
  for (;;) {
    const char* cr = Find(bytes, end, kCr);
    end = cr == nullptr ? bytes.size() : static_cast<size_t>(cr - bytes.data());
    if (cr == nullptr || end == start || bytes[end - 1] != kLf) break;
    ++end;
  }
  const std::string_view line = bytes.substr(start, end - start);
  if (!source.heldBareLf && std::memchr(line.data(), kLf, line.size()) != nullptr) {
    source.heldBareLf = true;
  }
  source.next = NextLineStart(bytes, end);
  return line;
}

size_t NextLineStart(std::string_view bytes, size_t textEnd) {
  if (textEnd >= bytes.size()) return bytes.size();
  const size_t afterCr = textEnd + 1;
  return afterCr < bytes.size() && bytes[afterCr] == kLf ? afterCr + 1 : afterCr;
}

bool IsWritableAsItIs(std::string_view text) {
  // A memchr per byte value (find_first_of would search the set once per byte of the text).
  const bool plain = Find(text, 0, kNul) == nullptr && Find(text, 0, kCr) == nullptr &&
                     Find(text, 0, kEndOfFile) == nullptr;
  return plain && (text.empty() || text.back() != kLf);
}

Text WritableLine(std::string_view text) {
  if (IsWritableAsItIs(text)) return Text(text);
  Text line;
  for (const char byte : text) {
    if (byte == kNul || byte == kEndOfFile) continue;
    // Looks at the text kept so far, not the input: in LF, NUL, CR the NUL is gone and the CR
    // stays.
    if (byte == kCr && (line.empty() || line.back() != kLf)) continue;
    line += byte;
  }
  while (!line.empty() && line.back() == kLf) line.pop_back();
  return line;
}

}  // namespace veltro::store
