#include <optional>
#include <string>
#include <variant>

#include "batch/batch_frame.h"
#include "batch/batch_parameters.h"
#include "batch/batch_runner.h"
#include "batch/batch_text.h"
#include "batch/builtins.h"
#include "batch/child_process.h"
#include "batch/console.h"
#include "batch/environment.h"
#include "batch/program_line_run.h"
#include "batch/program_lookup.h"
#include "batch/program_run.h"

namespace veltro::batch {
namespace {

using Kind = ParsedCommand::Kind;

constexpr int kMostNestedCalls = 64;
constexpr int kNotFoundStatus = 127;

// A line for the shell; a plain one starts its program without the shell, to the same effect.
void RunShellCommand(BatchFrame& frame, std::string_view command) {
  const auto folder = ReadyToStart(frame.session);
  const auto words = PlainCommandWords(command);
  if (!words) return ProgramEnded(frame, command, RunShellLine(folder, ToHostText(command)));
  const std::vector<std::string> arguments(words->begin(), words->end());
  ProgramEnded(frame, command, RunPlainCommand(folder, arguments, Text(command)));
}

// A program found on a drive, with the rest of its line.
void RunFoundProgram(BatchFrame& frame, const std::filesystem::path& program,
                     const ParsedCommand& command) {
  const auto folder = ReadyToStart(frame.session);
  if (!IsPlainText(command.argument)) {
    return ProgramEnded(
        frame, command.text,
        RunShellLine(folder, QuoteForShell(program.string()) + ToHostText(command.argument)));
  }
  std::vector<std::string> arguments{program.string()};
  for (auto split = SplitWord(command.argument); !split.word.empty();
       split = SplitWord(split.rest)) {
    arguments.emplace_back(split.word);
  }
  ProgramEnded(
      frame, command.text,
      RunPlainCommand(folder, arguments, QuoteForShell(program.string()) + Text(command.argument)));
}

void NotFound(BatchFrame& frame, std::string_view command) {
  Say(frame, DosMessage::kBadCommand);
  ProgramEnded(frame, command, kNotFoundStatus);
}

// A batch named on a line hands over to it; called, it runs and comes back.
void RunNamedBatch(BatchFrame& frame, const std::filesystem::path& file,
                   std::vector<Text> parameters, bool called) {
  auto& session = frame.session;
  if (!called) {
    frame.handOver = HandOver{file, std::move(parameters)};
    frame.ended = true;
  } else if (session.callDepth >= kMostNestedCalls) {
    Say(frame, DosMessage::kBatchNestedTooDeeply);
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

// A program line of a DOS batch; the batch file that its first word names runs as a batch.
void RunDosProgram(BatchFrame& frame, const ParsedCommand& command, bool called) {
  if (!command.program) return Say(frame, DosMessage::kSyntaxError);
  const ProgramLine& line = *command.program;
  if (line.stages.front().words.empty()) return RunProgramLine(frame, command.text, line);
  auto& session = frame.session;
  const Program program =
      FindDosProgram(session.drives, Unquote(command.name), FindVariable("PATH").value_or(Text{}),
                     session.veltroBinary, session.batchFolder);
  if (program.kind == Program::Kind::kBatch) {
    return RunNamedBatch(frame, program.host, BatchParameters(command.name, command.argument),
                         called);
  }
  RunProgramLine(frame, command.text, line, &program);
}

// A line that names a program, a batch or veltro, found as DOS would find it.
void RunNamed(BatchFrame& frame, const ParsedCommand& command, bool called) {
  if (frame.source == LineSource::kDosBatch && command.kind == Kind::kProgram) {
    return RunDosProgram(frame, command, called);
  }
  auto& session = frame.session;
  const Program program =
      FindProgram(session.drives, Unquote(command.name), session.veltroBinary, session.batchFolder);
  if (program.kind == Program::Kind::kBatch) {
    return RunNamedBatch(frame, program.host, BatchParameters(command.name, command.argument),
                         called);
  }
  if (command.kind == Kind::kBatch || program.kind == Program::Kind::kMissing) {
    return NotFound(frame, command.text);
  }
  if (command.kind == Kind::kVeltro && program.kind == Program::Kind::kProgram) {
    return RunVeltro(frame, program.host, command);
  }
  if (program.kind == Program::Kind::kProgram) return RunFoundProgram(frame, program.host, command);
  RunShellCommand(frame, command.text);
}

bool NamesProgram(const ParsedCommand& command) {
  return command.kind == Kind::kVeltro || command.kind == Kind::kBatch ||
         command.kind == Kind::kProgram;
}

// "A:" to "Z:" makes that drive the current one.
void ChangeDrive(BatchFrame& frame, std::string_view drive) {
  auto& drives = frame.session.drives;
  if (drives.Holds(drive[0])) {
    drives.SetCurrentDrive(drive[0]);
  } else {
    Say(frame, DosMessage::kInvalidDrive);
  }
}

}  // namespace

void RunPipeTarget(BatchFrame& frame, std::string_view target, const std::string& input) {
  if (frame.source == LineSource::kLaunchBatch) return PipeToShell(frame, target, input);
  const auto line = ParseProgramLine(target);
  if (!line || line->stages.front().words.empty()) return Say(frame, DosMessage::kSyntaxError);
  RunProgramLine(frame, target, *line, nullptr, &input);
}

void RunBuiltIn(BatchFrame& frame, const CallForm& form) {
  const ParsedCommand command = ParseCommand(form.command, frame.source);
  if (NamesProgram(command)) return RunNamed(frame, command, true);
  RunCommand(frame, command);
}

void RunCommand(BatchFrame& frame, const ParsedCommand& command) {
  switch (command.kind) {
    case Kind::kNothing:
    case Kind::kLabel:
      return;
    case Kind::kBuiltIn:
      return std::visit([&frame](const auto& form) { RunBuiltIn(frame, form); }, command.form);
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
