#include "batch/program_line_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "batch/batch_output.h"
#include "batch/batch_text.h"
#include "batch/child_process.h"
#include "batch/console.h"
#include "batch/dos_path.h"
#include "batch/environment.h"
#include "batch/program_run.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/write_all.h"
#include "platform/stop.h"

namespace veltro::batch {
namespace {

using platform::FileDescriptor;

constexpr int kNotFoundStatus = 127;
constexpr char kQuote = '"';

// A file that carries one program's output to the next: read from its start once written.
// None when the system cannot make one.
FileDescriptor TemporaryFile() {
  FILE* file = std::tmpfile();
  if (file == nullptr) return {};
  FileDescriptor fd(dup(fileno(file)));
  std::fclose(file);
  return fd;
}

// Opens the file that a redirection names; tells why, and gives none, when it cannot.
FileDescriptor OpenRedirection(BatchFrame& frame, std::string_view word, int flags) {
  const Text name = Unquote(word);
  const auto file = RedirectionFile(frame.session.drives, name);
  const bool reading = (flags & O_ACCMODE) == O_RDONLY;
  if (!file) {
    Say(frame, reading ? DosMessage::kFileNotFound : DosMessage::kPathNotFound);
    return {};
  }
  FileDescriptor fd(open(file->c_str(), flags | O_CLOEXEC, 0666));
  if (!fd.valid()) {
    Say(frame, errno == ENOENT ? DosMessage::kFileNotFound : DosMessage::kAccessDenied);
  }
  return fd;
}

int OutputFlags(const ProgramStage& stage) {
  return O_WRONLY | O_CREAT | (stage.append ? O_APPEND : O_TRUNC);
}

// The arguments of a program: its words without their quotes; for a program of the host, a
// word outside quotes with "*" or "?" in its last name becomes the names it matches, when it
// matches any.
std::vector<std::string> Arguments(const DriveMap& drives, const Program& program,
                                   const ProgramStage& stage) {
  std::vector<std::string> arguments;
  const Text name = Unquote(stage.words.front());
  const bool hostProgram = program.kind == Program::Kind::kHost;
  arguments.push_back(hostProgram && name.find('/') == Text::npos ? ToHostText(name)
                                                                  : program.host.string());
  for (size_t i = 1; i < stage.words.size(); ++i) {
    const std::string_view word = stage.words[i];
    const Text unquoted = Unquote(word);
    if (hostProgram && word.find(kQuote) == std::string_view::npos && HasWildcards(word)) {
      const auto names = MatchingNames(drives, unquoted);
      for (const Text& match : names) arguments.push_back(ToHostText(match));
      if (!names.empty()) continue;
    }
    arguments.push_back(ToHostText(unquoted));
  }
  return arguments;
}

// Where a stage's input comes from and its output goes; the files stay open while it runs.
// Where a stage's input comes from and its output goes (none: veltro-batch's own); the files
// stay open while it runs.
struct StageStreams {
  FileDescriptor input;
  FileDescriptor output;
  bool failed = false;
};

StageStreams OpenStreams(BatchFrame& frame, const ProgramStage& stage, FileDescriptor piped,
                         bool last) {
  StageStreams streams;
  streams.input = std::move(piped);
  if (!stage.input.empty()) {
    streams.input = OpenRedirection(frame, stage.input, O_RDONLY);
    streams.failed = !streams.input.valid();
  }
  if (!streams.failed && !stage.output.empty()) {
    streams.output = OpenRedirection(frame, stage.output, OutputFlags(stage));
    streams.failed = !streams.output.valid();
  } else if (!streams.failed && !last) {
    streams.output = TemporaryFile();
    streams.failed = !streams.output.valid();
    if (streams.failed) Say(frame, DosMessage::kAccessDenied);
  }
  return streams;
}

// The text given to the first program, in a temporary file read from its start.
FileDescriptor InputFile(const std::string& input) {
  FileDescriptor file = TemporaryFile();
  if (file.valid() &&
      (!platform::WriteAll(file.get(), input) || lseek(file.get(), 0, SEEK_SET) != 0)) {
    file.Close();
  }
  return file;
}

}  // namespace

void RunProgramLine(BatchFrame& frame, std::string_view text, const ProgramLine& line,
                    const Program* first, const std::string* input) {
  auto& session = frame.session;
  FileDescriptor piped;
  if (input) piped = InputFile(*input);
  int status = session.lastStatus;
  for (size_t i = 0; i < line.stages.size(); ++i) {
    const ProgramStage& stage = line.stages[i];
    const bool last = i + 1 == line.stages.size();
    StageStreams streams = OpenStreams(frame, stage, std::move(piped), last);
    // The stage's streams hold what came down the pipe; a stage that runs nothing passes on none.
    piped = FileDescriptor();
    if (streams.failed) return ProgramEnded(frame, text, 1);
    // A redirection alone makes or empties its file.
    if (stage.words.empty()) continue;
    const Program program = i == 0 && first
                                ? *first
                                : FindDosProgram(session.drives, Unquote(stage.words.front()),
                                                 FindVariable("PATH").value_or(Text{}),
                                                 session.veltroBinary, session.batchFolder);
    if (program.kind == Program::Kind::kMissing || program.kind == Program::Kind::kBatch) {
      Say(frame, DosMessage::kBadCommand);
      return ProgramEnded(frame, text, kNotFoundStatus);
    }
    const auto folder = ReadyToStart(session);
    status = RunWithStreams(folder, Arguments(session.drives, program, stage),
                            {streams.input.get(), streams.output.get()});
    // A program that Ctrl+C ended ends the line.
    if (status > platform::kSignalStatusBase) break;
    if (!last) {
      piped = std::move(streams.output);
      if (lseek(piped.get(), 0, SEEK_SET) != 0) piped.Close();
    }
  }
  ProgramEnded(frame, text, status);
}

}  // namespace veltro::batch
