/*
 * Recognizes the text after "if", "for" and "set" and splits it into the parts that the commands
 * work on, running nothing itself. Each parser goes from left to right, handing the rest of one
 * split to the next, and returns nothing when a part is missing or out of place. The views in a
 * form point into the argument, so that text must outlive the form.
 */
#include "batch/dos_forms.h"

#include <charconv>

#include "batch/batch_text.h"

namespace veltro::batch {
namespace {

constexpr std::string_view kEquals = "==";
constexpr std::string_view kSetSeparators = ",;";
constexpr std::string_view kSetGaps = " \t,;";
constexpr std::string_view kSetNameBlanks = " \t";
constexpr std::string_view kOptionStarts = "-+";
constexpr char kSetOpen = '(';
constexpr char kSetClose = ')';
constexpr char kPercent = '%';

bool HasCommand(std::string_view command) {
  return !TrimFront(command).empty();
}

// The number must fill the whole word: "5" gives 5, while "5x", an empty word and a value too
// large for an int give nothing. from_chars takes a leading "-" but no "+".
std::optional<int> Level(std::string_view digits) {
  int level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return level;
}

// "A==B command", blanks allowed around the "==".
std::optional<IfForm> ParseEquals(IfForm form, std::string_view text) {
  // With "=" as a further separator the left side ends at the sign even without a blank. The right
  // side is split without it, so "A==B=C echo" compares "A" with "B=C".
  const auto [left, afterLeft] = SplitQuotedWord(text, "=");
  const std::string_view equals = TrimFront(afterLeft);
  if (left.empty() || !equals.starts_with(kEquals)) return std::nullopt;
  const auto [right, command] = SplitQuotedWord(equals.substr(kEquals.size()));
  if (right.empty() || !HasCommand(command)) return std::nullopt;
  form.test = IfForm::Test::kEquals;
  form.left = left;
  form.right = right;
  form.command = command;
  return form;
}

}  // namespace

std::optional<IfForm> ParseIf(std::string_view argument) {
  // The form starts out as an "exist" test, which is why that branch sets no test of its own.
  IfForm form;
  SplitText condition = SplitWord(argument);
  form.negated = EqualsIgnoringCase(condition.word, "not");
  // ParseEquals splits the condition itself, so it needs the text from the first word on. One
  // "not" is taken at most: "not not exist X echo" reaches ParseEquals, which finds no "==" and
  // gives nothing.
  const std::string_view text = form.negated ? condition.rest : argument;
  if (form.negated) condition = SplitWord(condition.rest);
  if (EqualsIgnoringCase(condition.word, "exist")) {
    const auto [name, command] = SplitQuotedWord(condition.rest);
    if (name.empty() || !HasCommand(command)) return std::nullopt;
    form.left = name;
    form.command = command;
    return form;
  }
  if (EqualsIgnoringCase(condition.word, "errorlevel")) {
    const auto [digits, command] = SplitWord(condition.rest);
    const auto level = Level(digits);
    if (!level || !HasCommand(command)) return std::nullopt;
    form.test = IfForm::Test::kErrorLevel;
    form.level = *level;
    form.command = command;
    return form;
  }
  return ParseEquals(form, text);
}

std::optional<ForForm> ParseFor(std::string_view argument) {
  const auto [variable, afterVariable] = SplitWord(argument);
  if (variable.size() != 2 || variable[0] != kPercent || variable[1] == kPercent) {
    return std::nullopt;
  }
  // The "(" ends this word as well, so "in(A B)" needs no blank after "in".
  const auto [in, afterIn] = SplitWord(afterVariable, {&kSetOpen, 1});
  const std::string_view set = TrimFront(afterIn);
  // The first ")" closes the set, even one between quotes.
  const size_t close = set.find(kSetClose);
  if (!EqualsIgnoringCase(in, "in") || set.empty() || set.front() != kSetOpen ||
      close == std::string_view::npos) {
    return std::nullopt;
  }
  const auto [doWord, command] = SplitWord(set.substr(close + 1));
  if (!EqualsIgnoringCase(doWord, "do") || !HasCommand(command)) return std::nullopt;
  ForForm form;
  form.variable = variable[1];
  form.command = TrimFront(command);
  // For "(A B)" close is 4, so the three characters from position 1 are "A B". "()" leaves no
  // words, and RunFor then runs nothing.
  std::string_view words = set.substr(1, close - 1);
  for (;;) {
    // Skipping a whole run of separators keeps empty words out of the set: "A,;B" gives "A" and
    // "B".
    const size_t start = words.find_first_not_of(kSetGaps);
    if (start == std::string_view::npos) break;
    const auto [word, rest] = SplitQuotedWord(words.substr(start), kSetSeparators);
    form.set.push_back(word);
    words = rest;
  }
  return form;
}

std::optional<SetForm> ParseSet(std::string_view argument) {
  const std::string_view text = TrimFront(argument);
  // RunSet takes the empty name as the request to list the variables.
  if (TrimBoth(text).empty()) return SetForm{};
  const size_t equals = text.find('=');
  // "set NAME" without a "=" is turned down here, as is "=X". Past this check the name has at
  // least one character, which name.front() below relies on.
  if (equals == 0 || equals == std::string_view::npos) return std::nullopt;
  const std::string_view name = text.substr(0, equals);
  if (name.find_first_of(kSetNameBlanks) != std::string_view::npos ||
      kOptionStarts.find(name.front()) != std::string_view::npos) {
    return std::nullopt;
  }
  // The first "=" alone divides the text: "A=B=C" gives the name "A" and the value "B=C".
  return SetForm{name, text.substr(equals + 1)};
}

}  // namespace veltro::batch
