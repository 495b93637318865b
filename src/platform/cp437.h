#pragma once

#include <cstddef>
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

// The number of bytes of the UTF-8 sequence that `lead` begins (1 to 4); 0 for a byte that
// cannot begin one.
size_t Utf8SequenceLength(unsigned char lead);
bool IsUtf8Continuation(unsigned char byte);
// The character of one whole UTF-8 sequence; empty when the sequence is malformed: a wrong
// length, a byte that does not continue it, an overlong form, a surrogate or a value past
// U+10FFFF.
std::optional<char32_t> DecodeUtf8Character(std::string_view sequence);

// Decodes UTF-8 into CP437; a character CP437 lacks, or a malformed sequence, becomes
// `replacement`.
std::string Utf8ToCp437(std::string_view utf8, char replacement = '?');

}  // namespace veltro::platform
