#include <array>
#include <optional>
#include <string>

#include "batch/batch_console.h"
#include "batch/batch_frame.h"
#include "batch/batch_output.h"
#include "batch/batch_parameters.h"
#include "batch/batch_reader.h"
#include "batch/batch_text.h"
#include "batch/child_process.h"
#include "batch/dos_commands.h"
#include "batch/dos_path.h"
#include "batch/program_lookup.h"
#include "batch/program_run.h"

namespace veltro::batch {
namespace {

using Kind = ParsedCommand::Kind;

constexpr std::string_view kBadCommand = "Bad command or file name";
constexpr std::string_view kInvalidDrive = "Invalid drive specification";
constexpr std::string_view kInvalidDirectory = "Invalid directory";
constexpr std::string_view kLabelNotFound = "Label not found";
constexpr std::string_view kTooDeep = "Batch files nested too deeply";
constexpr std::string_view kEchoIs = "ECHO is ";
constexpr std::string_view kLineEnd = "\r\n";
// Called batches nest on the program's own stack through RunBatch, so one that calls itself needs
// a limit: a call made at depth 63 still runs, one at depth 64 is refused.
constexpr int kMostNestedCalls = 64;
// The status a POSIX shell gives for a command it cannot find.
constexpr int kNotFoundStatus = 127;

// `command` is only what ProgramEnded is told; what runs is `commandLine`, which may differ from
// it, as with the quoted host path of RunFoundProgram.
void RunOnHost(BatchFrame& frame, std::string_view command, const std::string& commandLine,
               const std::optional<std::string>& input = std::nullopt) {
  const auto folder = ReadyToStart(frame.session);
  ProgramEnded(frame, command, RunShellLine(folder, commandLine, input));
}

// A line for the shell; a plain one starts its program without the shell, to the same effect.
void RunShellCommand(BatchFrame& frame, std::string_view command) {
  // There are no words for a line with a character such as "*" or "|", or with a first word such
  // as "test" that the shell runs itself; such a line needs the shell.
  const auto words = PlainCommandWords(command);
  if (!words) return RunOnHost(frame, command, ToHostText(command));
  const std::vector<std::string> arguments(words->begin(), words->end());
  const auto folder = ReadyToStart(frame.session);
  ProgramEnded(frame, command, RunPlainCommand(folder, arguments, Text(command)));
}

// A program found on a drive, with the rest of its line.
void RunFoundProgram(BatchFrame& frame, const std::filesystem::path& program,
                     const ParsedCommand& command) {
  // Only the argument is tested: the program's path is quoted for the shell or passed as one word,
  // so blanks in it do no harm.
  if (!IsPlainText(command.argument)) {
    return RunOnHost(frame, command.text,
                     QuoteForShell(program.string()) + ToHostText(command.argument));
  }
  std::vector<std::string> arguments{program.string()};
  for (auto split = SplitWord(command.argument); !split.word.empty();
       split = SplitWord(split.rest)) {
    arguments.emplace_back(split.word);
  }
  const auto folder = ReadyToStart(frame.session);
  ProgramEnded(
      frame, command.text,
      RunPlainCommand(folder, arguments, QuoteForShell(program.string()) + Text(command.argument)));
}

// A missing name still goes through ProgramEnded, just as a program that ran and failed does.
void NotFound(BatchFrame& frame, std::string_view command) {
  Say(frame, kBadCommand);
  ProgramEnded(frame, command, kNotFoundStatus);
}

// "echo text > FILE" and ">> FILE": the text, as it stands, is written by veltro-batch itself.
void EchoToFile(BatchFrame& frame, const EchoParts& parts) {
  Text text(parts.text);
  // Words after the file's name belong to the text: "a > F b" writes "a ", one more blank and "b".
  if (!parts.textAfterTarget.empty()) text += " " + Text(parts.textAfterTarget);
  WriteToRedirection(frame, parts, ToHostText(text) + Text(kLineEnd));
}

// "echo off", "echo on", "echo" (the state), "echo." (an empty line) and "echo text"; a text
// may be written to a file or fed to a shell command (Echo's redirections).
void Echo(BatchFrame& frame, std::string_view argument) {
  auto& session = frame.session;
  if (TrimBoth(argument).empty()) {
    Say(frame, Text(kEchoIs) + (session.echo ? "on" : "off"));
    return;
  }
  // Only the one character that ended the name is dropped, so "echo   hi" keeps two of its three
  // blanks.
  const std::string_view text = argument.substr(1);
  // After a dot the words are plain text: "echo.off" prints "off" and leaves the echo as it is.
  if (argument.front() != '.') {
    const std::string_view word = TrimBoth(text);
    if (EqualsIgnoringCase(word, "on") || EqualsIgnoringCase(word, "off")) {
      session.echo = EqualsIgnoringCase(word, "on");
      return;
    }
  }
  const EchoParts parts = ParseEcho(text);
  switch (parts.output) {
    case EchoParts::Output::kConsole:
      return Say(frame, text);
    case EchoParts::Output::kFile:
    case EchoParts::Output::kAppend:
      if (parts.target.empty()) return Say(frame, kSyntaxError);
      return EchoToFile(frame, parts);
    case EchoParts::Output::kPipe:
      if (parts.target.empty()) return Say(frame, kSyntaxError);
      return RunOnHost(frame, parts.target, ToHostText(parts.target),
                       ToHostText(parts.text) + "\n");
  }
}

// Only moves `offset`, from which the batch reads its next line. The label is the first word, with
// or without its colon; when it is not found, or the file gives no bytes, the batch ends.
void Goto(BatchFrame& frame, std::string_view argument) {
  std::string_view label = TrimFront(argument);
  if (!label.empty() && label.front() == ':') label.remove_prefix(1);
  const std::string* bytes = frame.file.Bytes();
  const auto target = bytes ? FindLabel(*bytes, SplitWord(label).word) : std::nullopt;
  if (!target) {
    Say(frame, kLabelNotFound);
    frame.ended = true;
    return;
  }
  frame.offset = *target;
}

void ShowDirectory(BatchFrame& frame, char drive) {
  Say(frame, frame.session.drives.CurrentPath(drive));
}

// Shows or sets a directory. "cd" alone and "cd D:" only show one; "cd D:\X" sets the directory of
// D and does not switch the current drive. The drive is checked before the bare "D:" form, so that
// a bad letter gets its own message.
void ChangeDirectory(BatchFrame& frame, std::string_view argument) {
  auto& drives = frame.session.drives;
  const Text path = Unquote(TrimBoth(argument));
  if (path.empty()) return ShowDirectory(frame, drives.currentDrive());
  const ResolvedPath found = ResolveDosPath(drives, path);
  if (found.status == ResolvedPath::Status::kInvalidDrive) return Say(frame, kInvalidDrive);
  if (path.size() == 2 && path[1] == ':') return ShowDirectory(frame, found.drive);
  std::error_code error;
  if (found.status != ResolvedPath::Status::kFound ||
      !std::filesystem::is_directory(found.host, error)) {
    return Say(frame, kInvalidDirectory);
  }
  drives.SetDirectory(found.drive, found.relative);
}

void Pause(BatchFrame& frame, std::string_view) {
  WaitForKey(frame.session);
}

void Remark(BatchFrame&, std::string_view) {}

// A batch named on a line hands over to it; called, it runs and comes back.
void RunNamedBatch(BatchFrame& frame, const std::filesystem::path& file,
                   std::vector<Text> parameters, bool called) {
  auto& session = frame.session;
  if (!called) {
    // The batch is not started here but left in the frame, so a chain of batches that name each
    // other neither nests nor counts towards the call depth.
    frame.handOver = HandOver{file, std::move(parameters)};
    frame.ended = true;
  } else if (session.callDepth >= kMostNestedCalls) {
    Say(frame, kTooDeep);
  } else {
    ++session.callDepth;
    RunBatch(session, file, std::move(parameters));
    --session.callDepth;
  }
}

// veltro runs directly, its arguments the words that BatchParameters splits, whatever they hold.
void RunVeltro(BatchFrame& frame, const std::filesystem::path& binary,
               const ParsedCommand& command) {
  auto& session = frame.session;
  std::vector<std::string> arguments{binary.string()};
  for (const Text& argument : BatchParameters({}, command.argument)) {
    if (!argument.empty()) arguments.push_back(ToHostText(argument));
  }
  const auto folder = ReadyToStart(session);
  NoteLaunchBatch(session.batchFolder, session.drives,
                  UpperCaseAscii(Text(SplitWord(command.argument).word)));
  // A failure is told with veltro as a user starts it ("veltro LF"), not by the loop's DOS path.
  const Text asTyped = "veltro " + Text(TrimBoth(command.argument));
  VeltroEnded(frame, asTyped, RunProgramDirectly(folder, arguments));
}

// A line that names a program, a batch or veltro, found as DOS would find it.
void RunNamed(BatchFrame& frame, const ParsedCommand& command, bool called) {
  auto& session = frame.session;
  const Program program =
      FindProgram(session.drives, Unquote(command.name), session.veltroBinary, session.batchFolder);
  // What the lookup found counts for more than how the line was parsed: a bare "GO" is parsed as a
  // program, yet runs as a batch if one is found.
  if (program.kind == Program::Kind::kBatch) {
    return RunNamedBatch(frame, program.host, BatchParameters(command.name, command.argument),
                         called);
  }
  // A name with the batch extension never goes on to the shell; without a batch behind it, it is a
  // bad command.
  if (command.kind == Kind::kBatch || program.kind == Program::Kind::kMissing) {
    return NotFound(frame, command.text);
  }
  if (command.kind == Kind::kVeltro && program.kind == Program::Kind::kProgram) {
    return RunVeltro(frame, program.host, command);
  }
  if (program.kind == Program::Kind::kProgram) return RunFoundProgram(frame, program.host, command);
  RunShellCommand(frame, command.text);
}

// CALL makes a difference only for a name that may turn out to be a batch. Such a name goes
// straight to RunNamed, because RunCommand would let the batch take over and end this one. Other
// commands run as if CALL were not there.
void Call(BatchFrame& frame, std::string_view argument) {
  const ParsedCommand command = ParseCommand(argument);
  if (command.kind == Kind::kVeltro || command.kind == Kind::kBatch ||
      command.kind == Kind::kProgram) {
    return RunNamed(frame, command, true);
  }
  RunCommand(frame, command);
}

// "A:" to "Z:" makes that drive the current one.
void ChangeDrive(BatchFrame& frame, std::string_view drive) {
  auto& drives = frame.session.drives;
  if (drives.Holds(drive[0])) {
    drives.SetCurrentDrive(drive[0]);
  } else {
    Say(frame, kInvalidDrive);
  }
}

struct BuiltInCommand {
  BuiltIn builtIn;
  // `argument` still begins with the character that ended the name, a blank or the dot of "echo.";
  // it is empty when the name stood alone.
  void (*run)(BatchFrame&, std::string_view argument);
};

// Searched by value, so the order is free. A BuiltIn without an entry does nothing and gives no
// message.
constexpr std::array kBuiltInCommands = {
    BuiltInCommand{BuiltIn::kEcho, Echo},
    BuiltInCommand{BuiltIn::kGoto, Goto},
    BuiltInCommand{BuiltIn::kIf, RunIf},
    BuiltInCommand{BuiltIn::kFor, RunFor},
    BuiltInCommand{BuiltIn::kSet, RunSet},
    BuiltInCommand{BuiltIn::kDelete, RunDelete},
    BuiltInCommand{BuiltIn::kType, RunType},
    BuiltInCommand{BuiltIn::kClearScreen, RunClearScreen},
    BuiltInCommand{BuiltIn::kShift, RunShift},
    BuiltInCommand{BuiltIn::kExit, RunExit},
    BuiltInCommand{BuiltIn::kCall, Call},
    BuiltInCommand{BuiltIn::kChangeDirectory, ChangeDirectory},
    BuiltInCommand{BuiltIn::kRemark, Remark},
    BuiltInCommand{BuiltIn::kPause, Pause},
};

}  // namespace

void RunCommand(BatchFrame& frame, const ParsedCommand& command) {
  switch (command.kind) {
    case Kind::kNothing:
    case Kind::kLabel:
      return;
    case Kind::kBuiltIn:
      for (const auto& [builtIn, run] : kBuiltInCommands) {
        if (builtIn == command.builtIn) return run(frame, command.argument);
      }
      return;
    case Kind::kDriveChange:
      return ChangeDrive(frame, command.name);
    case Kind::kVeltro:
    case Kind::kBatch:
    case Kind::kProgram:
      return RunNamed(frame, command, false);
    case Kind::kShell:
      return RunShellCommand(frame, command.text);
  }
}

}  // namespace veltro::batch
