#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace veltro {

// Texts are byte strings in the PC character set (code page 437).
using Text = std::string;

// The letters a-z in upper case, as DOS folds names and keywords; every other character, CP437
// letters beyond ASCII too, as it is.
inline char UpperCaseAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
inline Text UpperCaseAscii(Text text) {
  for (char& c : text) c = UpperCaseAscii(c);
  return text;
}

// Whether `a` and `b` are the same but for the case of the letters a-z.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperCaseAscii(x) == UpperCaseAscii(y);
         });
}
// Whether `text` ends in `end`, but for the case of the letters a-z.
inline bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         EqualsIgnoringCase(text.substr(text.size() - end.size()), end);
}

}  // namespace veltro
