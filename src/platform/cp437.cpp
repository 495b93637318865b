#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace veltro::platform {
namespace {

constexpr std::array<char32_t, 256> kTable = {
#include "platform/cp437_table.inc"
};

std::unordered_map<char32_t, unsigned char> BuildReverseTable() {
  std::unordered_map<char32_t, unsigned char> map;
  for (int byte = 255; byte >= 1; --byte) map[kTable[byte]] = static_cast<unsigned char>(byte);
  for (char32_t control = 0; control < 32; ++control) {
    map[control] = static_cast<unsigned char>(control);
  }
  map[U' '] = ' ';
  return map;
}

const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
  static const std::unordered_map<char32_t, unsigned char> reverse = BuildReverseTable();
  return reverse;
}

// Decodes one UTF-8 character at `pos`; returns false on a malformed sequence.
bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& out) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int extra = 0;
  if (lead < 0x80) {
    out = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    out = lead & 0x1F;
    extra = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    out = lead & 0x0F;
    extra = 2;
  } else if ((lead & 0xF8) == 0xF0) {
    out = lead & 0x07;
    extra = 3;
  } else {
    ++pos;
    return false;
  }
  ++pos;
  for (int i = 0; i < extra; ++i, ++pos) {
    if (pos >= text.size()) return false;
    const auto next = static_cast<unsigned char>(text[pos]);
    if ((next & 0xC0) != 0x80) return false;
    out = (out << 6) | (next & 0x3F);
  }
  return true;
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char byte) {
  return kTable[byte];
}

std::optional<unsigned char> UnicodeToCp437(char32_t character) {
  const auto& reverse = ReverseTable();
  const auto found = reverse.find(character);
  if (found == reverse.end()) return std::nullopt;
  return found->second;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char byte : bytes) AppendUtf8(out, kTable[static_cast<unsigned char>(byte)]);
  return out;
}

std::string Utf8ToCp437(std::string_view utf8, char replacement) {
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t character = 0;
    if (!DecodeUtf8(utf8, pos, character)) {
      out += replacement;
      continue;
    }
    const auto byte = UnicodeToCp437(character);
    out += byte ? static_cast<char>(*byte) : replacement;
  }
  return out;
}

}  // namespace veltro::platform
