#include "batch/builtin_forms.h"

#include <charconv>
#include <optional>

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
constexpr char kOptionStart = '/';
constexpr char kLabelStart = ':';
constexpr char kEmptyLineMark = '.';
constexpr char kJoin = '+';

std::string_view TrimBack(std::string_view text) {
  const size_t end = text.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// The names a command is given; words that begin with "/" are DOS's options, which change
// nothing here.
std::vector<std::string_view> Names(std::string_view argument) {
  std::vector<std::string_view> names;
  for (auto split = SplitQuotedWord(argument); !split.word.empty();
       split = SplitQuotedWord(split.rest)) {
    if (split.word.front() != kOptionStart) names.push_back(split.word);
  }
  return names;
}

bool HasCommand(std::string_view command) {
  return !TrimFront(command).empty();
}

std::optional<int> Number(std::string_view digits) {
  int level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return level;
}

// "A==B command", blanks allowed around the "==".
std::optional<IfForm> ParseEquals(IfForm form, std::string_view text) {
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
  IfForm form;
  SplitText condition = SplitWord(argument);
  form.negated = EqualsIgnoringCase(condition.word, "not");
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
    const auto level = Number(digits);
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
  const auto [in, afterIn] = SplitWord(afterVariable, {&kSetOpen, 1});
  const std::string_view set = TrimFront(afterIn);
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
  std::string_view words = set.substr(1, close - 1);
  for (;;) {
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
  if (TrimBoth(text).empty()) return SetForm{};
  const size_t equals = text.find('=');
  if (equals == 0 || equals == std::string_view::npos) return std::nullopt;
  const std::string_view name = text.substr(0, equals);
  if (name.find_first_of(kSetNameBlanks) != std::string_view::npos ||
      kOptionStarts.find(name.front()) != std::string_view::npos) {
    return std::nullopt;
  }
  return SetForm{name, text.substr(equals + 1)};
}

EchoParts ParseEcho(std::string_view text) {
  EchoParts parts;
  const size_t mark = text.find_first_of(">|");
  if (mark == std::string_view::npos) {
    parts.text = text;
    return parts;
  }
  parts.text = text.substr(0, mark);
  std::string_view rest = text.substr(mark + 1);
  if (text[mark] == '|') {
    parts.output = EchoParts::Output::kPipe;
    parts.text = TrimBack(parts.text);
    parts.target = TrimBoth(rest);
    return parts;
  }
  parts.output = EchoParts::Output::kFile;
  if (!rest.empty() && rest.front() == '>') {
    parts.output = EchoParts::Output::kAppend;
    rest.remove_prefix(1);
  }
  const auto [file, after] = SplitQuotedWord(rest);
  parts.target = file;
  parts.textAfterTarget = TrimBoth(after);
  return parts;
}

EchoForm ParseEchoForm(std::string_view argument) {
  EchoForm form;
  if (TrimBoth(argument).empty()) return form;
  // The one character after "echo" (a blank, or the "." of an empty line) is no part of the
  // text.
  const std::string_view text = argument.substr(1);
  const std::string_view word = TrimBoth(text);
  if (argument.front() != kEmptyLineMark &&
      (EqualsIgnoringCase(word, "on") || EqualsIgnoringCase(word, "off"))) {
    form.action = EchoForm::Action::kSwitch;
    form.on = EqualsIgnoringCase(word, "on");
    return form;
  }
  form.action = EchoForm::Action::kWrite;
  form.parts = ParseEcho(text);
  return form;
}

ChangeDirectoryForm ParseChangeDirectory(std::string_view argument) {
  return {TrimBoth(argument)};
}

GotoForm ParseGoto(std::string_view argument) {
  std::string_view label = TrimFront(argument);
  if (!label.empty() && label.front() == kLabelStart) label.remove_prefix(1);
  return {SplitWord(label).word};
}

DeleteForm ParseDelete(std::string_view argument) {
  return {Names(argument)};
}

TypeForm ParseType(std::string_view argument) {
  TypeForm form;
  form.output = ParseEcho(argument);
  form.names = Names(form.output.text);
  return form;
}

ExitForm ParseExit(std::string_view argument) {
  return {Number(TrimBoth(argument))};
}

CopyForm ParseCopy(std::string_view argument) {
  CopyForm form;
  const std::vector<std::string_view> names = Names(argument);
  // The sources are the first name and those that "+" joins to it, with or without blanks
  // around the "+".
  bool joined = true;
  size_t next = 0;
  for (; next < names.size(); ++next) {
    std::string_view name = names[next];
    const bool startsJoined = name.front() == kJoin;
    if (!joined && !startsJoined) break;
    joined = name.back() == kJoin;
    for (;;) {
      const size_t join = name.find(kJoin);
      const std::string_view source = name.substr(0, join);
      if (!source.empty()) form.sources.push_back(source);
      if (join == std::string_view::npos) break;
      name.remove_prefix(join + 1);
    }
  }
  if (next < names.size()) form.destination = names[next];
  return form;
}

RenameForm ParseRename(std::string_view argument) {
  const std::vector<std::string_view> names = Names(argument);
  RenameForm form;
  if (!names.empty()) form.from = names[0];
  if (names.size() > 1) form.to = names[1];
  return form;
}

MakeDirectoryForm ParseMakeDirectory(std::string_view argument) {
  const std::vector<std::string_view> names = Names(argument);
  return {names.empty() ? std::string_view{} : names.front()};
}

RemoveDirectoryForm ParseRemoveDirectory(std::string_view argument) {
  return {ParseMakeDirectory(argument).path};
}

}  // namespace veltro::batch
