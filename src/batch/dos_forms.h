#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace veltro::batch {

// The three conditions of "if", each of which may follow a "not".
struct IfForm {
  enum class Test {
    kExist,       // "exist NAME": `left` is the name, quotes kept
    kErrorLevel,  // "errorlevel N": the last status is N or more
    kEquals,      // "A==B": `left` and `right`, compared as they stand, quotes and case
  };
  Test test = Test::kExist;
  bool negated = false;
  std::string_view left;
  std::string_view right;
  int level = 0;
  // What runs when the condition holds.
  std::string_view command;
};

// "if [not] exist NAME command", "if [not] errorlevel N command" or "if [not] A==B command"
// (blanks allowed around the "=="), the words in any case; nothing for any other text after
// "if", which is no DOS condition.
std::optional<IfForm> ParseIf(std::string_view argument);

// "for %v in (set) do command": the variable (one character, as the batch writes it "%%v"),
// the words of the set (split at blanks, commas and semicolons, a quoted word kept whole) and
// the command that runs for each.
struct ForForm {
  char variable = 0;
  std::vector<std::string_view> set;
  std::string_view command;
};

// The text after "for" when it has that form; nothing otherwise.
std::optional<ForForm> ParseFor(std::string_view argument);

// "set NAME=value" (the value as it stands, blanks behind it included; an empty value removes
// the variable), or "set" alone, which lists them: an empty name.
struct SetForm {
  std::string_view name;
  std::string_view value;
};

// The text after "set" when it has one of these forms: a name of at least one character
// without blanks, not beginning with "-" or "+", then "="; nothing otherwise.
std::optional<SetForm> ParseSet(std::string_view argument);

}  // namespace veltro::batch
