#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

namespace veltro::batch {

// The text without the blanks and tabs in front of it (and, for TrimBoth, behind it).
std::string_view TrimFront(std::string_view text);
std::string_view TrimBoth(std::string_view text);

// The first word of `text` (blanks and tabs in front skipped), ended by a blank, a tab or one of
// `ends`, and the rest of the text from the character that ended the word.
struct SplitText {
  std::string_view word;
  std::string_view rest;
};
SplitText SplitWord(std::string_view text, std::string_view ends = {});
// SplitWord where a double quote opens a stretch, up to the next one or the end, in which
// blanks and `ends` belong to the word: "My Games\RUN.BAT" is one word, quotes and all.
SplitText SplitQuotedWord(std::string_view text, std::string_view ends = {});
// A name as DOS reads it: its double quotes removed, "My Games"\X.BAT is My Games\X.BAT.
Text Unquote(std::string_view word);

// Whether `text` holds a CP437 character beyond ASCII (a byte above 127), such as the letters
// of DOS names like "GAMESα".
bool HasCp437Letter(std::string_view text);

// The text of a batch line as the host shows it: ASCII as it stands, every other CP437
// character as its Unicode in UTF-8.
std::string ToHostText(std::string_view text);

// `text` as one word of a POSIX shell command line, in single quotes.
std::string QuoteForShell(std::string_view text);

}  // namespace veltro::batch
