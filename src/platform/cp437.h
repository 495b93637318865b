#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltro::platform {

// The Unicode character that shows each CP437 byte. Codes 1 to 31 and 127 are their glyphs
// (1 is a smiling face, 24 an up arrow), code 0 is a blank, so that no byte ever acts as a
// control character on a terminal.
char32_t Cp437ToUnicode(unsigned char byte);

// The CP437 byte of a Unicode character; control characters U+0000 to U+001F map to
// themselves. Empty when the character set has no such character.
std::optional<unsigned char> UnicodeToCp437(char32_t character);

std::string Cp437ToUtf8(std::string_view bytes);
void AppendUtf8(std::string& out, char32_t character);

// Decodes UTF-8 into CP437; a character CP437 lacks, or a malformed sequence, becomes
// `replacement`.
std::string Utf8ToCp437(std::string_view utf8, char replacement = '?');

}  // namespace veltro::platform
