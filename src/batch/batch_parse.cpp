#include "batch/batch_parse.h"

#include <algorithm>
#include <array>
#include <optional>

#include "batch/batch_text.h"
#include "batch/builtin_forms.h"
#include "batch/dos_path.h"
#include "store/menu.h"

namespace veltro::batch {
namespace {

using Kind = ParsedCommand::Kind;

// When a line that begins with a built-in's name is a shell line after all.
enum class ShellRule {
  kNever,        // rem, pause, goto, call: always DOS's
  kShellSyntax,  // when it holds one of kShellSyntax
  kShellPath,    // as kShellSyntax, and when its argument begins with one of kShellDirectoryStarts
                 // (cd, md, rd and their long names)
  kDosForm,      // unless it has the built-in's DOS form
};

// Reads a built-in's argument; nothing when it has none of the built-in's forms.
using FormParser = std::optional<BuiltInForm> (*)(std::string_view argument);

// A parser of a built-in's form, or of its form when it has one (ParseIf, ParseFor, ParseSet).
template <auto parse>
std::optional<BuiltInForm> Parsed(std::string_view argument) {
  return parse(argument);
}

template <typename Form>
std::optional<BuiltInForm> Fixed(std::string_view) {
  return Form{};
}

CallForm ParseCall(std::string_view argument) {
  return {argument};
}

// What `BuiltInName::ends` holds for a name that any character but a letter or digit ends.
constexpr std::string_view kAnyMark = "*";

struct BuiltInName {
  std::string_view name;
  // What may end the name besides a blank or a tab: "echo." and "cd\" are DOS spellings too,
  // and "rem" is a remark before any mark (kAnyMark).
  std::string_view ends;
  ShellRule shellRule;
  FormParser parse;
};

constexpr std::array kBuiltInNames = {
    BuiltInName{"ECHO", ".", ShellRule::kShellSyntax, Parsed<ParseEchoForm>},
    BuiltInName{"GOTO", "", ShellRule::kNever, Parsed<ParseGoto>},
    BuiltInName{"IF", "", ShellRule::kDosForm, Parsed<ParseIf>},
    BuiltInName{"FOR", "", ShellRule::kDosForm, Parsed<ParseFor>},
    BuiltInName{"SET", "", ShellRule::kDosForm, Parsed<ParseSet>},
    BuiltInName{"CALL", "", ShellRule::kNever, Parsed<ParseCall>},
    BuiltInName{"CD", "\\.", ShellRule::kShellPath, Parsed<ParseChangeDirectory>},
    BuiltInName{"CHDIR", "\\.", ShellRule::kShellPath, Parsed<ParseChangeDirectory>},
    BuiltInName{"REM", kAnyMark, ShellRule::kNever, Fixed<RemarkForm>},
    BuiltInName{"PAUSE", "", ShellRule::kNever, Fixed<PauseForm>},
    BuiltInName{"DEL", "", ShellRule::kShellSyntax, Parsed<ParseDelete>},
    BuiltInName{"ERASE", "", ShellRule::kShellSyntax, Parsed<ParseDelete>},
    BuiltInName{"TYPE", "", ShellRule::kShellSyntax, Parsed<ParseType>},
    BuiltInName{"COPY", "", ShellRule::kShellSyntax, Parsed<ParseCopy>},
    BuiltInName{"REN", "", ShellRule::kShellSyntax, Parsed<ParseRename>},
    BuiltInName{"RENAME", "", ShellRule::kShellSyntax, Parsed<ParseRename>},
    BuiltInName{"MD", "\\.", ShellRule::kShellPath, Parsed<ParseMakeDirectory>},
    BuiltInName{"MKDIR", "\\.", ShellRule::kShellPath, Parsed<ParseMakeDirectory>},
    BuiltInName{"RD", "\\.", ShellRule::kShellPath, Parsed<ParseRemoveDirectory>},
    BuiltInName{"RMDIR", "\\.", ShellRule::kShellPath, Parsed<ParseRemoveDirectory>},
    BuiltInName{"CLS", "", ShellRule::kShellSyntax, Fixed<ClearScreenForm>},
    BuiltInName{"SHIFT", "", ShellRule::kShellSyntax, Fixed<ShiftForm>},
    BuiltInName{"EXIT", "", ShellRule::kShellSyntax, Parsed<ParseExit>},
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

// Whether a line in the shell's syntax that begins with a built-in's name is a shell line.
bool IsShellLine(const BuiltInName& builtIn, std::string_view argument) {
  if (builtIn.shellRule != ShellRule::kShellSyntax && builtIn.shellRule != ShellRule::kShellPath) {
    return false;
  }
  if (HoldsShellSyntax(argument)) return true;
  const std::string_view path = TrimFront(argument);
  return builtIn.shellRule == ShellRule::kShellPath && !path.empty() &&
         kShellDirectoryStarts.find(path.front()) != std::string_view::npos;
}

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether `text` begins with the name of `builtIn`, ended as that name may be ended.
bool BeginsWithName(const BuiltInName& builtIn, std::string_view text) {
  const size_t size = builtIn.name.size();
  if (text.size() < size || !EqualsIgnoringCase(text.substr(0, size), builtIn.name)) return false;
  if (text.size() == size) return true;
  const char end = text[size];
  return end == ' ' || end == '\t' || builtIn.ends.find(end) != std::string_view::npos ||
         (builtIn.ends == kAnyMark && !IsLetterOrDigit(end));
}

// The built-in that `text` calls, with its form, if it calls one. From a DOS batch, an if, for
// or set without DOS's form is a syntax error; from a launch batch, a line that IsShellLine
// finds in the shell's syntax, and such an if, for or set, is a shell line.
std::optional<ParsedCommand> BuiltInCommand(std::string_view text, LineSource source) {
  for (const BuiltInName& builtIn : kBuiltInNames) {
    if (!BeginsWithName(builtIn, text)) continue;
    const std::string_view name = text.substr(0, builtIn.name.size());
    const std::string_view rest = text.substr(builtIn.name.size());
    const bool launch = source == LineSource::kLaunchBatch;
    if (launch && IsShellLine(builtIn, rest)) return Command(Kind::kShell, text, {}, {});
    auto form = builtIn.parse(rest);
    if (!form && launch) return Command(Kind::kShell, text, {}, {});
    ParsedCommand parsed = Command(Kind::kBuiltIn, text, name, rest);
    parsed.form = form ? std::move(*form) : BuiltInForm{SyntaxErrorForm{}};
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
  return IsLetterOrDigit(c) || kPlainCharacters.find(c) != std::string_view::npos;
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

ParsedCommand ParseCommand(std::string_view text, LineSource source) {
  text = TrimFront(text);
  if (text.empty()) return {};
  if (IsDriveChange(TrimBoth(text))) return Command(Kind::kDriveChange, text, TrimBoth(text), {});
  if (auto builtIn = BuiltInCommand(text, source)) return std::move(*builtIn);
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
  if (source == LineSource::kDosBatch) {
    ParsedCommand parsed = Command(Kind::kProgram, text, program, arguments);
    parsed.program = ParseProgramLine(text);
    return parsed;
  }
  // A line that begins with a redirection or a pipe names no program: it is for the shell.
  if (program.empty()) return Command(Kind::kShell, text, {}, {});
  return Command(Kind::kProgram, text, program, arguments);
}

ParsedCommand ParseLine(std::string_view line, LineSource source) {
  std::string_view text = TrimFront(line);
  if (!text.empty() && text.front() == ':') {
    return Command(Kind::kLabel, text, SplitWord(text.substr(1)).word, {});
  }
  const bool silent = !text.empty() && text.front() == '@';
  if (silent) text.remove_prefix(1);
  ParsedCommand parsed = ParseCommand(text, source);
  parsed.silent = silent;
  return parsed;
}

}  // namespace veltro::batch
