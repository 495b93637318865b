#include "menutool/menu_text.h"

#include <cstdio>

#include "platform/cp437.h"
#include "store/menu_file_layout.h"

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

// One line of the text, without its line end; each character it cannot hold is added to
// `errors` and left out, and the rest of the line goes on to be read.
void ImportLine(std::string_view utf8, int number, Text& line, std::vector<TextError>& errors) {
  int column = 0;
  for (size_t at = 0; at < utf8.size();) {
    ++column;
    const size_t length = platform::Utf8SequenceLength(static_cast<unsigned char>(utf8[at]));
    const auto character = length == 0 || at + length > utf8.size()
                               ? std::nullopt
                               : platform::DecodeUtf8Character(utf8.substr(at, length));
    if (!character) {
      errors.push_back({number, column, "a byte that is not UTF-8"});
      ++at;
      continue;
    }
    at += length;
    const auto byte = platform::UnicodeToCp437(*character);
    if (!byte) {
      errors.push_back({number, column, CharacterName(*character) + " has no CP437 character"});
    } else if (const auto why = UnwritableByte(*byte, line)) {
      errors.push_back({number, column, CharacterName(*character) + " is " + *why});
    } else {
      line += static_cast<char>(*byte);
    }
  }
  if (!line.empty() && static_cast<unsigned char>(line.back()) == kLf) {
    errors.push_back({number, column, "a line cannot end in the character of byte 10 (LF)"});
  }
}

}  // namespace

ImportedLines MenuLinesFromUtf8(std::string_view utf8) {
  if (utf8.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    utf8.remove_prefix(kByteOrderMark.size());
  }
  ImportedLines imported;
  int number = 0;
  while (!utf8.empty()) {
    const size_t end = std::min(utf8.find('\n'), utf8.size());
    std::string_view text = utf8.substr(0, end);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    Text line;
    ImportLine(text, ++number, line, imported.errors);
    imported.lines.push_back(std::move(line));
    utf8.remove_prefix(std::min(end + 1, utf8.size()));
  }
  if (!imported.errors.empty()) imported.lines.clear();
  return imported;
}

std::string Utf8FromMenuFile(std::string_view fileBytes) {
  std::string text;
  for (const Text& line : store::AllMenuFileLines(fileBytes)) {
    text += platform::Cp437ToUtf8(line);
    text += '\n';
  }
  return text;
}

}  // namespace veltro::menutool
