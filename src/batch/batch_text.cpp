/*
 * Cuts batch text into words and converts it for the host and its shell. Trimming and splitting
 * copy nothing: the results point into the text given, which must outlive them.
 */
#include "batch/batch_text.h"

#include <algorithm>

#include "platform/cp437.h"

namespace veltro::batch {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr char kQuote = '"';
constexpr unsigned char kFirstNonAscii = 0x80;

// char may be signed; without the cast a byte such as 0xE0 would be negative and pass as ASCII.
bool IsAscii(char c) {
  return static_cast<unsigned char>(c) < kFirstNonAscii;
}

}  // namespace

std::string_view TrimFront(std::string_view text) {
  const size_t start = text.find_first_not_of(kBlanks);
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string_view TrimBoth(std::string_view text) {
  text = TrimFront(text);
  // When nothing is left, npos + 1 wraps to 0 and the result is empty.
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

SplitText SplitWord(std::string_view text, std::string_view ends) {
  text = TrimFront(text);
  size_t end = 0;
  while (end < text.size() && kBlanks.find(text[end]) == std::string_view::npos &&
         ends.find(text[end]) == std::string_view::npos) {
    ++end;
  }
  // A text that starts with one of `ends`, such as ">x" with ">", gives an empty word, so a caller
  // that loops must step over that character.
  return {text.substr(0, end), text.substr(end)};
}

SplitText SplitQuotedWord(std::string_view text, std::string_view ends) {
  text = TrimFront(text);
  size_t end = 0;
  bool quoted = false;
  while (end < text.size()) {
    const char c = text[end];
    if (!quoted &&
        (kBlanks.find(c) != std::string_view::npos || ends.find(c) != std::string_view::npos)) {
      break;
    }
    // A quote in mid-word toggles too: a" "b is one word.
    if (c == kQuote) quoted = !quoted;
    ++end;
  }
  return {text.substr(0, end), text.substr(end)};
}

Text Unquote(std::string_view word) {
  Text name;
  name.reserve(word.size());
  for (const char c : word) {
    if (c != kQuote) name += c;
  }
  return name;
}

bool HasCp437Letter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return !IsAscii(c); });
}

std::string ToHostText(std::string_view text) {
  std::string host;
  for (const char c : text) {
    if (IsAscii(c)) {
      host += c;
    } else {
      platform::AppendUtf8(host, platform::Cp437ToUnicode(static_cast<unsigned char>(c)));
    }
  }
  return host;
}

std::string QuoteForShell(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so they are closed, an escaped quote is added
      // and they open again: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace veltro::batch
