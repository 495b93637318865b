#include "batch/batch_line.h"

#include <algorithm>
#include <array>
#include <optional>

#include "batch/batch_text.h"
#include "batch/dos_forms.h"
#include "batch/dos_path.h"
#include "store/menu.h"

namespace veltro::batch {
namespace {

using Kind = ParsedCommand::Kind;

// Every character besides a blank that ends one of the names (BuiltInName::ends).
constexpr std::string_view kBuiltInNameEnds = ".\\";

// When a line that begins with a built-in's name is a shell line after all.
enum class ShellRule {
  kNever,        // rem, pause, goto, call: always DOS's
  kShellSyntax,  // when it holds one of kShellSyntax
  kDosForm,      // unless it has the built-in's DOS form
};

struct BuiltInName {
  std::string_view name;
  // What may end the name besides a blank or a tab: "echo." and "cd\" are DOS spellings too.
  std::string_view ends;
  BuiltIn builtIn;
  ShellRule shellRule;
};

constexpr std::array kBuiltInNames = {
    BuiltInName{"ECHO", ".", BuiltIn::kEcho, ShellRule::kShellSyntax},
    BuiltInName{"GOTO", "", BuiltIn::kGoto, ShellRule::kNever},
    BuiltInName{"IF", "", BuiltIn::kIf, ShellRule::kDosForm},
    BuiltInName{"FOR", "", BuiltIn::kFor, ShellRule::kDosForm},
    BuiltInName{"SET", "", BuiltIn::kSet, ShellRule::kDosForm},
    BuiltInName{"CALL", "", BuiltIn::kCall, ShellRule::kNever},
    BuiltInName{"CD", "\\.", BuiltIn::kChangeDirectory, ShellRule::kShellSyntax},
    BuiltInName{"CHDIR", "\\.", BuiltIn::kChangeDirectory, ShellRule::kShellSyntax},
    BuiltInName{"REM", "", BuiltIn::kRemark, ShellRule::kNever},
    BuiltInName{"PAUSE", "", BuiltIn::kPause, ShellRule::kNever},
    BuiltInName{"DEL", "", BuiltIn::kDelete, ShellRule::kShellSyntax},
    BuiltInName{"ERASE", "", BuiltIn::kDelete, ShellRule::kShellSyntax},
    BuiltInName{"TYPE", "", BuiltIn::kType, ShellRule::kShellSyntax},
    BuiltInName{"CLS", "", BuiltIn::kClearScreen, ShellRule::kShellSyntax},
    BuiltInName{"SHIFT", "", BuiltIn::kShift, ShellRule::kShellSyntax},
    BuiltInName{"EXIT", "", BuiltIn::kExit, ShellRule::kShellSyntax},
};

// What makes a line of a built-in with ShellRule::kShellSyntax a shell line.
constexpr std::array<std::string_view, 5> kShellSyntax = {"&&", "||", ";", "$", "`"};
// Where a cd's argument that only the shell understands begins.
constexpr std::string_view kShellDirectoryStarts = "/~";
// Redirections and pipes, which end a program's name.
constexpr std::string_view kProgramNameEnds = "<>|";
constexpr std::string_view kVeltroName = "VELTRO";
constexpr std::array<std::string_view, 3> kVeltroExtensions = {"", ".EXE", ".COM"};

bool HoldsShellSyntax(std::string_view text) {
  for (const std::string_view syntax : kShellSyntax) {
    if (text.find(syntax) != std::string_view::npos) return true;
  }
  return false;
}

// A drive change is "A:" to "Z:" alone.
bool IsDriveChange(std::string_view text) {
  return text.size() == 2 && text[1] == ':' &&
         ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'));
}

ParsedCommand Command(Kind kind, std::string_view text, std::string_view name,
                      std::string_view argument) {
  ParsedCommand parsed;
  parsed.kind = kind;
  parsed.text = text;
  parsed.name = name;
  parsed.argument = argument;
  return parsed;
}

std::string_view TrimBack(std::string_view text) {
  const size_t end = text.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

bool HasDosForm(BuiltIn builtIn, std::string_view argument) {
  switch (builtIn) {
    case BuiltIn::kIf:
      return ParseIf(argument).has_value();
    case BuiltIn::kFor:
      return ParseFor(argument).has_value();
    case BuiltIn::kSet:
      return ParseSet(argument).has_value();
    default:
      return true;
  }
}

bool IsShellLine(const BuiltInName& builtIn, std::string_view argument) {
  switch (builtIn.shellRule) {
    case ShellRule::kNever:
      return false;
    case ShellRule::kDosForm:
      return !HasDosForm(builtIn.builtIn, argument);
    case ShellRule::kShellSyntax:
      break;
  }
  if (HoldsShellSyntax(argument)) return true;
  const std::string_view path = TrimFront(argument);
  return builtIn.builtIn == BuiltIn::kChangeDirectory && !path.empty() &&
         kShellDirectoryStarts.find(path.front()) != std::string_view::npos;
}

// The built-in that `text` calls, if it calls one; a line that IsShellLine finds in the
// shell's syntax is a shell line.
std::optional<ParsedCommand> BuiltInCommand(std::string_view text) {
  // The first word, split once at every character that may end some built-in's name; a name
  // matches when the character that ended the word may end it.
  const auto [word, rest] = SplitWord(text, kBuiltInNameEnds);
  const bool endedByBlank = rest.empty() || rest.front() == ' ' || rest.front() == '\t';
  for (const BuiltInName& builtIn : kBuiltInNames) {
    if (!EqualsIgnoringCase(word, builtIn.name) ||
        (!endedByBlank && builtIn.ends.find(rest.front()) == std::string_view::npos)) {
      continue;
    }
    if (IsShellLine(builtIn, rest)) return Command(Kind::kShell, text, {}, {});
    ParsedCommand parsed = Command(Kind::kBuiltIn, text, word, rest);
    parsed.builtIn = builtIn.builtIn;
    return parsed;
  }
  return std::nullopt;
}

// The characters of a plain command line besides letters and digits.
constexpr std::string_view kPlainCharacters = " _./,:+@-";
// What the shell itself runs rather than a program of that name.
constexpr auto kShellWords = std::to_array<std::string_view>(
    {"case",  "do",       "done",    "elif",     "else",  "esac", "fi",    "for",    "if",
     "in",    "then",     "until",   "while",    ".",     ":",    "alias", "bg",     "break",
     "cd",    "chdir",    "command", "continue", "echo",  "eval", "exec",  "exit",   "export",
     "false", "fg",       "getopts", "hash",     "jobs",  "kill", "local", "printf", "pwd",
     "read",  "readonly", "return",  "set",      "shift", "test", "times", "trap",   "true",
     "type",  "ulimit",   "umask",   "unalias",  "unset", "wait"});

bool IsPlainCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         kPlainCharacters.find(c) != std::string_view::npos;
}

}  // namespace

bool IsPlainText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsPlainCharacter);
}

std::optional<std::vector<std::string_view>> PlainCommandWords(std::string_view text) {
  if (!IsPlainText(text)) return std::nullopt;
  std::vector<std::string_view> words;
  for (auto split = SplitWord(text); !split.word.empty(); split = SplitWord(split.rest)) {
    words.push_back(split.word);
  }
  if (words.empty()) return std::nullopt;
  for (const std::string_view shellWord : kShellWords) {
    if (words.front() == shellWord) return std::nullopt;
  }
  return words;
}

bool NamesVeltro(std::string_view word) {
  const std::string_view last = LastName(word);
  for (const std::string_view extension : kVeltroExtensions) {
    if (last.size() == kVeltroName.size() + extension.size() &&
        EqualsIgnoringCase(last.substr(0, kVeltroName.size()), kVeltroName) &&
        EndsWithIgnoringCase(last, extension)) {
      return true;
    }
  }
  return false;
}

ParsedCommand ParseCommand(std::string_view text) {
  text = TrimFront(text);
  if (text.empty()) return {};
  if (IsDriveChange(TrimBoth(text))) return Command(Kind::kDriveChange, text, TrimBoth(text), {});
  if (const auto builtIn = BuiltInCommand(text)) return *builtIn;
  const auto [word, rest] = SplitQuotedWord(text);
  const Text name = Unquote(word);
  if (NamesVeltro(name)) return Command(Kind::kVeltro, text, word, rest);
  if (EndsWithIgnoringCase(name, kBatchExtension)) return Command(Kind::kBatch, text, word, rest);
  const std::string_view whole = TrimBoth(text);
  const std::string_view chainEnd = whole.substr(0, whole.size() - kBatchExtension.size());
  if (EndsWithIgnoringCase(whole, kBatchExtension) && !chainEnd.empty() &&
      chainEnd.back() == store::SubmenuMarker) {
    return Command(Kind::kBatch, text, whole, {});
  }
  const auto [program, arguments] = SplitQuotedWord(text, kProgramNameEnds);
  // A line that begins with a redirection or a pipe names no program: it is for the shell.
  if (program.empty()) return Command(Kind::kShell, text, {}, {});
  return Command(Kind::kProgram, text, program, arguments);
}

ParsedCommand ParseLine(std::string_view line) {
  std::string_view text = TrimFront(line);
  if (!text.empty() && text.front() == ':') {
    return Command(Kind::kLabel, text, SplitWord(text.substr(1)).word, {});
  }
  const bool silent = !text.empty() && text.front() == '@';
  if (silent) text.remove_prefix(1);
  ParsedCommand parsed = ParseCommand(text);
  parsed.silent = silent;
  return parsed;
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
  const auto [file, after] = SplitWord(rest);
  parts.target = file;
  parts.textAfterTarget = TrimBoth(after);
  return parts;
}

}  // namespace veltro::batch
