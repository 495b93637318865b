#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menutool/menu_text.h"
#include "platform/byte_buffer.h"

namespace veltro::menutool {

// What export makes of a menu file's bytes, whole.
inline std::string Exported(std::string_view file) {
  std::string text;
  Utf8FromMenuFile(platform::ByteBuffer(file), [&text](std::string_view line) { text += line; });
  return text;
}

// What import makes of a text: its lines in CP437 and the characters they cannot hold.
struct ImportedLines {
  std::vector<Text> lines;
  std::vector<TextError> errors;
};

inline ImportedLines Imported(std::string_view text) {
  ImportedLines imported;
  ReadTextLines(
      text, EncodingOf(text), [&](std::string_view line) { imported.lines.emplace_back(line); },
      [&](const TextError& error) { imported.errors.push_back(error); });
  return imported;
}

}  // namespace veltro::menutool
