#include <array>
#include <optional>
#include <string>

#include "batch/batch_frame.h"
#include "batch/batch_reader.h"
#include "batch/batch_text.h"
#include "batch/child_process.h"
#include "batch/dos_path.h"
#include "batch/program_lookup.h"

namespace veltro::batch {
namespace {

constexpr std::string_view kBadCommand = "Bad command or file name";
constexpr std::string_view kInvalidDrive = "Invalid drive specification";
constexpr std::string_view kInvalidDirectory = "Invalid directory";
constexpr std::string_view kLabelNotFound = "Label not found";
constexpr std::string_view kSyntaxError = "Syntax error";
constexpr std::string_view kTooDeep = "Batch files nested too deeply";
constexpr std::string_view kPause = "Press any key to continue . . .";
constexpr std::string_view kEchoIs = "ECHO is ";
// Redirections and pipes, which end a program's name.
constexpr std::string_view kProgramNameEnds = "<>|";
constexpr int kMostNestedCalls = 64;

void Say(BatchFrame& frame, std::string_view message) {
  frame.session.out << ToHostText(message) << "\n";
}

void RunOnHost(BatchFrame& frame, const std::string& commandLine) {
  frame.session.out.flush();
  RunShellLine(frame.session.drives.CurrentFolder(), commandLine);
}

// "echo off", "echo on", "echo" (the state), "echo." (an empty line) and "echo text"; a text
// that is redirected or piped goes to the shell's echo, which can do that.
void Echo(BatchFrame& frame, std::string_view argument) {
  auto& session = frame.session;
  if (TrimBoth(argument).empty()) {
    Say(frame, Text(kEchoIs) + (session.echo ? "on" : "off"));
    return;
  }
  const std::string_view text = argument.substr(1);
  if (argument.front() != '.') {
    const std::string_view word = TrimBoth(text);
    if (EqualsIgnoringCase(word, "on") || EqualsIgnoringCase(word, "off")) {
      session.echo = EqualsIgnoringCase(word, "on");
      return;
    }
  }
  if (text.find_first_of(kProgramNameEnds) != std::string_view::npos) {
    return RunOnHost(frame, "echo " + ToHostText(text));
  }
  Say(frame, text);
}

void Goto(BatchFrame& frame, std::string_view argument) {
  std::string_view label = TrimFront(argument);
  if (!label.empty() && label.front() == ':') label.remove_prefix(1);
  const auto bytes = ReadBatchFile(frame.file);
  const auto target = bytes ? FindLabel(*bytes, SplitWord(label).word) : std::nullopt;
  if (!target) {
    Say(frame, kLabelNotFound);
    frame.ended = true;
    return;
  }
  frame.offset = *target;
}

// "if [not] exist NAME command": the command runs when the file NAME is there (is not).
void If(BatchFrame& frame, std::string_view argument) {
  SplitText condition = SplitWord(argument);
  const bool negated = EqualsIgnoringCase(condition.word, "not");
  if (negated) condition = SplitWord(condition.rest);
  const auto [name, command] = SplitWord(condition.rest);
  if (!EqualsIgnoringCase(condition.word, "exist") || name.empty() || TrimFront(command).empty()) {
    Say(frame, kSyntaxError);
    return;
  }
  const ResolvedPath found = ResolveDosPath(frame.session.drives, Text(name));
  std::error_code error;
  const bool exists = found.status == ResolvedPath::Status::kFound &&
                      std::filesystem::is_regular_file(found.host, error);
  if (exists != negated) RunCommand(frame, TrimFront(command));
}

void ShowDirectory(BatchFrame& frame, char drive) {
  Say(frame, frame.session.drives.CurrentPath(drive));
}

void ChangeDirectory(BatchFrame& frame, std::string_view argument) {
  auto& drives = frame.session.drives;
  const Text path(TrimBoth(argument));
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
  auto& session = frame.session;
  session.out << kPause;
  session.out.flush();
  session.waitForKey();
  session.out << "\n";
}

void Remark(BatchFrame&, std::string_view) {}

// A line that names a program: a batch hands over to it (or, called, runs and comes back);
// anything else runs on the host.
void RunProgram(BatchFrame& frame, std::string_view text, bool called) {
  auto& session = frame.session;
  const auto [name, rest] = SplitWord(text, kProgramNameEnds);
  const Program program = FindProgram(session.drives, Text(name), session.veltroBinary);
  switch (program.kind) {
    case Program::Kind::kBatch:
      if (!called) {
        frame.handOver = program.host;
        frame.ended = true;
      } else if (session.callDepth >= kMostNestedCalls) {
        Say(frame, kTooDeep);
      } else {
        ++session.callDepth;
        RunBatch(session, program.host);
        --session.callDepth;
      }
      return;
    case Program::Kind::kProgram:
      return RunOnHost(frame, QuoteForShell(program.host.string()) + ToHostText(rest));
    case Program::Kind::kShell:
      return RunOnHost(frame, ToHostText(text));
    case Program::Kind::kMissing:
      return Say(frame, kBadCommand);
  }
}

void Call(BatchFrame& frame, std::string_view argument) {
  const std::string_view text = TrimFront(argument);
  if (!text.empty()) RunProgram(frame, text, true);
}

struct InternalCommand {
  std::string_view name;
  // What may end the name besides a blank or a tab: "echo." and "cd\" are DOS spellings too.
  std::string_view ends;
  void (*run)(BatchFrame&, std::string_view argument);
};

constexpr std::array kInternalCommands = {
    InternalCommand{"ECHO", ".", Echo},
    InternalCommand{"GOTO", "", Goto},
    InternalCommand{"IF", "", If},
    InternalCommand{"CALL", "", Call},
    InternalCommand{"CD", "\\.", ChangeDirectory},
    InternalCommand{"CHDIR", "\\.", ChangeDirectory},
    InternalCommand{"REM", "", Remark},
    InternalCommand{"PAUSE", "", Pause},
};

// The argument of `command` when `text` calls it: the text after the command's name.
std::optional<std::string_view> ArgumentFor(const InternalCommand& command, std::string_view text) {
  const auto [word, rest] = SplitWord(text, command.ends);
  if (!EqualsIgnoringCase(word, command.name)) return std::nullopt;
  return rest;
}

// "A:" to "Z:" alone on a line makes that drive the current one.
bool ChangeDrive(BatchFrame& frame, std::string_view text) {
  text = TrimBoth(text);
  if (text.size() != 2 || text[1] != ':' || !DriveMap::DriveLetter(text[0])) return false;
  auto& drives = frame.session.drives;
  if (drives.Holds(text[0])) {
    drives.SetCurrentDrive(text[0]);
  } else {
    Say(frame, kInvalidDrive);
  }
  return true;
}

}  // namespace

void RunCommand(BatchFrame& frame, std::string_view text) {
  if (ChangeDrive(frame, text)) return;
  for (const auto& command : kInternalCommands) {
    if (const auto argument = ArgumentFor(command, text)) return command.run(frame, *argument);
  }
  RunProgram(frame, text, false);
}

}  // namespace veltro::batch
