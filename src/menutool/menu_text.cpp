#include "menutool/menu_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/cp437.h"
#include "store/menu_lines.h"

namespace veltro::menutool {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr unsigned char kNul = 0;
constexpr unsigned char kLf = 10;
constexpr unsigned char kCr = 13;
constexpr unsigned char kEndOfFile = 26;

std::string CharacterName(char32_t character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  std::string name;
  if (character >= U' ') platform::AppendUtf8(name, character);
  return name.empty() ? code : "\"" + name + "\" (" + code + ")";
}

// Why the line cannot hold `byte` right after `line`, or nothing when it can: a NUL is dropped
// and byte 26 ends the file; a CR ends the line unless it follows a LF that is text.
std::optional<std::string> UnwritableByte(unsigned char byte, const Text& line) {
  if (byte == kNul) return "a NUL character, which veltro drops";
  if (byte == kEndOfFile) return "the character of byte 26, which ends a menu file";
  if (byte == kCr && (line.empty() || static_cast<unsigned char>(line.back()) != kLf)) {
    return "the character of byte 13 (CR), which ends a line in a menu file";
  }
  return std::nullopt;
}

// The length of the UTF-8 sequence at `at`, or 0 when none begins there.
size_t Utf8CharacterAt(std::string_view text, size_t at, char32_t* character = nullptr) {
  const size_t length = platform::Utf8SequenceLength(static_cast<unsigned char>(text[at]));
  if (length == 0 || at + length > text.size()) return 0;
  const auto decoded = platform::DecodeUtf8Character(text.substr(at, length));
  if (!decoded) return 0;
  if (character != nullptr) *character = *decoded;
  return length;
}

// Adds the byte to the line, or the error of why it cannot stand there: the error names the
// character the text holds, or the byte itself in a text read as CP437.
void AddByte(unsigned char byte, std::optional<char32_t> character, int number, int column,
             Text& line, const TextErrorSink& error) {
  const auto why = UnwritableByte(byte, line);
  if (!why) {
    line += static_cast<char>(byte);
    return;
  }
  const std::string name = character ? CharacterName(*character) : "byte " + std::to_string(byte);
  error({number, column, name + " is " + *why});
}

// One line of the text, without its line end, into `line`; each character it cannot hold goes
// to `error` and is left out, and the rest of the line goes on to be read.
void ImportLine(std::string_view text, TextEncoding encoding, int number, Text& line,
                const TextErrorSink& error) {
  int column = 0;
  for (size_t at = 0; at < text.size();) {
    // Printable ASCII is the same byte in both character sets, and a line can hold it anywhere.
    const auto plain = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                                    [](char c) { return c < ' ' || c > '~'; });
    const auto plainEnd = static_cast<size_t>(plain - text.begin());
    if (plainEnd > at) {
      line.append(text, at, plainEnd - at);
      column += static_cast<int>(plainEnd - at);
      at = plainEnd;
      continue;
    }
    ++column;
    const auto byte = static_cast<unsigned char>(text[at]);
    if (encoding == TextEncoding::kCp437) {
      ++at;
      AddByte(byte, std::nullopt, number, column, line, error);
      continue;
    }
    char32_t character = 0;
    const size_t length = Utf8CharacterAt(text, at, &character);
    if (length == 0) {
      error({number, column, "a byte that is not UTF-8"});
      ++at;
      continue;
    }
    at += length;
    const auto cp437 = platform::UnicodeToCp437(character);
    if (!cp437) {
      error({number, column, CharacterName(character) + " has no CP437 character"});
    } else {
      AddByte(*cp437, character, number, column, line, error);
    }
  }
  if (!line.empty() && static_cast<unsigned char>(line.back()) == kLf) {
    error({number, column, "a line cannot end in the character of byte 10 (LF)"});
  }
}

}  // namespace

TextEncoding EncodingOf(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const size_t length = Utf8CharacterAt(text, at);
    if (length == 0) return TextEncoding::kCp437;
    at += length;
  }
  return TextEncoding::kUtf8;
}

bool IsUtf8Text(std::string_view bytes) {
  const bool beyondAscii = std::any_of(
      bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return beyondAscii && EncodingOf(bytes) == TextEncoding::kUtf8;
}

int ReadTextLines(std::string_view text, TextEncoding encoding, const MenuLineSink& line,
                  const TextErrorSink& error) {
  if (encoding == TextEncoding::kUtf8 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  int number = 0;
  Text cp437;
  for (size_t start = 0; start < text.size();) {
    size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    cp437.clear();
    ImportLine(text.substr(start, end - start), encoding, ++number, cp437, error);
    line(cp437);
    start = end + 1;
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
      ++start;
    }
  }
  return number;
}

void Utf8FromMenuFile(platform::ByteBuffer fileBytes,
                      const std::function<void(std::string_view utf8)>& text) {
  store::LineSource source = store::MakeLineSource(std::move(fileBytes));
  std::string utf8;
  for (auto line = store::ReadLine(source); line; line = store::ReadLine(source)) {
    utf8 = platform::Cp437ToUtf8(*line);
    utf8 += '\n';
    text(utf8);
  }
}

}  // namespace veltro::menutool
