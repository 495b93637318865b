#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/byte_buffer.h"
#include "platform/text.h"

namespace veltro::menutool {

// A character of a text that a menu file cannot hold, and where it stands (both from 1; the
// column counts characters).
struct TextError {
  int line = 0;
  int column = 0;
  std::string what;
};

// How import takes the bytes of a text: as UTF-8, or, when they are not UTF-8 throughout, as
// CP437, each byte the character it is there (the bytes of a menu file whose line ends an
// editor changed: they cannot be UTF-8).
enum class TextEncoding { kUtf8, kCp437 };

TextEncoding EncodingOf(std::string_view text);

// Whether the bytes are UTF-8 throughout and hold a character beyond ASCII: text from a UTF-8
// editor, which import converts.
bool IsUtf8Text(std::string_view bytes);

using MenuLineSink = std::function<void(std::string_view cp437)>;
using TextErrorSink = std::function<void(const TextError&)>;

// The lines of a text in CP437, one at a time, to `line`. A line ends at a LF, a CR LF, or a
// CR alone, as veltro ends a menu file's line at a CR; a UTF-8 byte order mark in front is
// skipped. Each character becomes its CP437 byte, so the sub-menu mark may be written as α and
// every character veltro shows comes back as the byte it shows (◙ a LF within the line, ♪
// after it a CR). Each character without a CP437 byte, each malformed UTF-8 sequence, and each
// character that would end the line or the file in a menu file is an error of its own, given
// to `error` in text order and left out of its line. Returns the number of lines.
int ReadTextLines(std::string_view text, TextEncoding encoding, const MenuLineSink& line,
                  const TextErrorSink& error);

// The lines of a menu file as UTF-8 text, each ended by LF, to `text` one line at a time:
// every byte as the character that veltro shows for it. ReadTextLines gives the lines back.
// The bytes are taken over, so no more than one line of the text is held besides them.
void Utf8FromMenuFile(platform::ByteBuffer fileBytes,
                      const std::function<void(std::string_view utf8)>& text);

}  // namespace veltro::menutool
