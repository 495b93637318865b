#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace veltro::batch {

// The parts of a built-in's argument when its output is redirected or piped: "echo text > FILE",
// ">> FILE" to append, "echo text | command" to feed the text to a shell command.
struct EchoParts {
  enum class Output { kConsole, kFile, kAppend, kPipe };
  Output output = Output::kConsole;
  // What echo writes: to a file, up to the ">", blanks included, as DOS writes it; to a pipe,
  // without the blanks before the "|".
  std::string_view text;
  // The file (in double quotes when its name holds blanks), or the command that reads the text.
  std::string_view target;
  // Words after the file name, which DOS joins to the text.
  std::string_view textAfterTarget;
};

// Splits an echo's text (what follows "echo" and the one character after it) at its first ">"
// or "|".
EchoParts ParseEcho(std::string_view text);

// "echo" alone shows the echo state, "echo on" and "echo off" switch it, any other text (also
// "echo." for an empty line) is written, to the console or where its redirection says.
struct EchoForm {
  enum class Action { kShowState, kSwitch, kWrite };
  Action action = Action::kShowState;
  // For kSwitch: on or off.
  bool on = false;
  // For kWrite: the text and where it goes.
  EchoParts parts;
};

// "cd" and "chdir": `path` is the folder to change to (quotes kept), or empty to show the
// current one.
struct ChangeDirectoryForm {
  std::string_view path;
};

// "rem": does nothing.
struct RemarkForm {};
// "pause": waits for a key.
struct PauseForm {};
// "goto label", the label's ":" dropped.
struct GotoForm {
  std::string_view label;
};
// "call command": the command, parsed when it runs.
struct CallForm {
  std::string_view command;
};
// "del NAME..." and "erase": the names as written (quotes kept), DOS's options left out.
struct DeleteForm {
  std::vector<std::string_view> names;
};
// "type NAME...": the names, and where the bytes go (`output.text` is what holds the names).
struct TypeForm {
  std::vector<std::string_view> names;
  EchoParts output;
};
// "copy SOURCE [DESTINATION]": the sources that "+" joins ("copy A+B C"), each a name that
// may hold "*" and "?", and where they go (empty: the current folder).
struct CopyForm {
  std::vector<std::string_view> sources;
  std::string_view destination;
};
// "ren OLD NEW" and "rename": NEW is a last name, "*" and "?" taking OLD's characters.
struct RenameForm {
  std::string_view from;
  std::string_view to;
};
// "md FOLDER" and "mkdir".
struct MakeDirectoryForm {
  std::string_view path;
};
// "rd FOLDER" and "rmdir".
struct RemoveDirectoryForm {
  std::string_view path;
};
// "cls".
struct ClearScreenForm {};
// "shift".
struct ShiftForm {};
// "exit [status]": the status when a number is given.
struct ExitForm {
  std::optional<int> status;
};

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

// A built-in whose text has none of its forms: DOS says "Syntax error".
struct SyntaxErrorForm {};

// What a built-in command asks for, as its parser reads it once.
using BuiltInForm =
    std::variant<RemarkForm, SyntaxErrorForm, EchoForm, ChangeDirectoryForm, PauseForm, GotoForm,
                 CallForm, IfForm, ForForm, SetForm, DeleteForm, TypeForm, CopyForm, RenameForm,
                 MakeDirectoryForm, RemoveDirectoryForm, ClearScreenForm, ShiftForm, ExitForm>;

// The forms of the built-ins whose argument always has one, each read from the text after the
// built-in's name.
EchoForm ParseEchoForm(std::string_view argument);
ChangeDirectoryForm ParseChangeDirectory(std::string_view argument);
GotoForm ParseGoto(std::string_view argument);
DeleteForm ParseDelete(std::string_view argument);
TypeForm ParseType(std::string_view argument);
ExitForm ParseExit(std::string_view argument);
CopyForm ParseCopy(std::string_view argument);
RenameForm ParseRename(std::string_view argument);
MakeDirectoryForm ParseMakeDirectory(std::string_view argument);
RemoveDirectoryForm ParseRemoveDirectory(std::string_view argument);

}  // namespace veltro::batch
