/*
 * Converts between CP437 bytes, Unicode characters and UTF-8. The constant table gives the
 * character of each byte; the way back goes through a map that is built from it on first use.
 * Cp437ToUtf8 encodes table entries with AppendUtf8, and Utf8ToCp437 cuts its input into
 * sequences, decodes each strictly and looks it up, so a failure of either step gives one
 * replacement character.
 */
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
  // Counting down lets the lowest byte win where two bytes show the same character; byte 0 is left
  // out, since its blank must not become a zero byte.
  for (int byte = 255; byte >= 1; --byte) map[kTable[byte]] = static_cast<unsigned char>(byte);
  // Control characters are added beside the glyphs: U+0001 and the smiling face both give byte 1.
  for (char32_t control = 0; control < 32; ++control) {
    map[control] = static_cast<unsigned char>(control);
  }
  // Set last, so that a space gives 32 whatever the loops stored for it.
  map[U' '] = ' ';
  return map;
}

const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
  static const std::unordered_map<char32_t, unsigned char> reverse = BuildReverseTable();
  return reverse;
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
    // U+03B1 becomes CE B1: 0x3B1 >> 6 is 0x0E, and its low six bits are 0x31.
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

size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

bool IsUtf8Continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

std::optional<char32_t> DecodeUtf8Character(std::string_view sequence) {
  // The smallest character that needs each length; anything below it is an overlong form.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  if (sequence.empty()) return std::nullopt;
  const size_t length = Utf8SequenceLength(static_cast<unsigned char>(sequence[0]));
  if (length == 0 || length != sequence.size()) return std::nullopt;
  char32_t character = static_cast<unsigned char>(sequence[0]) & kLeadBits[length];
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(sequence[i]);
    if (!IsUtf8Continuation(next)) return std::nullopt;
    character = (character << 6) | (next & 0x3F);
  }
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  // C0 AF decodes to 0x2F, which one byte can hold, so two bytes for it are refused as overlong.
  if (character < kSmallest[length] || surrogate || character > 0x10FFFF) return std::nullopt;
  return character;
}

std::string Utf8ToCp437(std::string_view utf8, char replacement) {
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const size_t length = Utf8SequenceLength(static_cast<unsigned char>(utf8[pos]));
    // Starting at 1 moves on even past a byte that begins no sequence. A sequence cut short takes
    // only its own bytes, so CE 41 gives the replacement and then "A".
    size_t taken = 1;
    while (taken < length && pos + taken < utf8.size() &&
           IsUtf8Continuation(static_cast<unsigned char>(utf8[pos + taken]))) {
      ++taken;
    }
    const auto character =
        taken == length ? DecodeUtf8Character(utf8.substr(pos, taken)) : std::nullopt;
    pos += taken;
    const auto byte = character ? UnicodeToCp437(*character) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : replacement;
  }
  return out;
}

}  // namespace veltro::platform
