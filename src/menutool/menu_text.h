#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace veltro::menutool {

// A character of a UTF-8 text that a menu file cannot hold, and where it stands (both from 1;
// the column counts characters).
struct TextError {
  int line = 0;
  int column = 0;
  std::string what;
};

struct ImportedLines {
  std::vector<Text> lines;  // CP437, when there are no errors
  std::vector<TextError> errors;
};

// The lines of a UTF-8 text (LF or CR LF line ends, a byte order mark in front skipped) in
// CP437: each character becomes its CP437 byte, so the sub-menu mark may be written as α and
// every character veltro shows comes back as the byte it shows. Each character without a
// CP437 byte, each malformed UTF-8 sequence, and each character that would end the line or the
// file in a menu file is an error of its own, in text order.
ImportedLines MenuLinesFromUtf8(std::string_view utf8);

// The lines of a menu file as UTF-8 text, each ended by LF: every byte as the character that
// veltro shows for it. MenuLinesFromUtf8 gives the lines back.
std::string Utf8FromMenuFile(std::string_view fileBytes);

}  // namespace veltro::menutool
