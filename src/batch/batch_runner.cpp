#include "batch/batch_runner.h"

#include <stdlib.h>

#include "batch/batch_frame.h"
#include "batch/batch_parameters.h"
#include "batch/batch_reader.h"
#include "batch/batch_text.h"
#include "batch/console.h"
#include "batch/planted_batch.h"
#include "platform/running_batches.h"

namespace veltro::batch {
namespace {

// Tells the programs to come which batch files run now.
void PublishRunning(const std::vector<std::filesystem::path>& running) {
  std::string value;
  for (const auto& path : running) {
    if (!value.empty()) value += platform::kRunningBatchesSeparator;
    value += path.string();
  }
  if (value.empty()) {
    unsetenv(platform::kRunningBatchesVariable);
  } else {
    setenv(platform::kRunningBatchesVariable, value.c_str(), 1);
  }
}

// Whether `file` lies in the private folder where veltro writes its batch files for this run.
bool IsVeltrosBatch(const BatchFolder& folder, const std::filesystem::path& file) {
  if (folder.root.empty()) return false;
  const auto relative = file.lexically_normal().lexically_relative(folder.root.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

// A batch file that is gone, or that is not run since someone else may have put it there.
void TellMissing(BatchSession& session, const BatchFile& file) {
  const std::string name = file.path().filename().string();
  if (!file.planted()) {
    session.out << MessageText(DosMessage::kBatchFileMissing) << " (" << name << ")\n";
    return;
  }
  session.out.flush();
  *session.errors << "veltro-batch: " << name << " not run: " << kPlantedBatch << std::endl;
  session.lastStatus = kMissingBatchStatus;
}

// A line: label lines and empty lines do nothing; "@" in front keeps the line from being
// echoed.
void RunLine(BatchFrame& frame, std::string_view line) {
  const Text expanded = frame.source == LineSource::kLaunchBatch
                            ? Text(line)
                            : ExpandParameters(line, frame.parameters);
  const ParsedCommand command = ParseLine(expanded, frame.source);
  if (command.kind == ParsedCommand::Kind::kNothing ||
      command.kind == ParsedCommand::Kind::kLabel) {
    return;
  }
  auto& session = frame.session;
  if (session.echo && !command.silent) EchoCommand(session, expanded);
  RunCommand(frame, command);
}

// Runs one batch to its end, or to the batch it hands over to.
std::optional<HandOver> RunFrame(BatchSession& session, BatchFile file,
                                 std::vector<Text> parameters) {
  BatchFrame frame{session, std::move(file), std::move(parameters), 0, false, {}};
  if (IsVeltrosBatch(session.batchFolder, frame.file.path())) {
    frame.source = LineSource::kLaunchBatch;
  }
  while (!frame.ended && !session.stopped) {
    const std::string* bytes = frame.file.Bytes();
    if (bytes == nullptr) {
      TellMissing(session, frame.file);
      break;
    }
    const auto line = NextLine(*bytes, frame.offset);
    if (!line) break;
    RunLine(frame, *line);
  }
  return frame.handOver;
}

}  // namespace

void RunBatch(BatchSession& session, std::filesystem::path file, std::vector<Text> parameters) {
  RunBatch(session, BatchFile(std::move(file)), std::move(parameters));
}

void RunBatch(BatchSession& session, BatchFile file, std::vector<Text> parameters) {
  session.running.push_back(file.path());
  PublishRunning(session.running);
  auto handOver = RunFrame(session, std::move(file), std::move(parameters));
  while (handOver && !session.stopped) {
    HandOver next = std::move(*handOver);
    session.running.back() = next.file;
    PublishRunning(session.running);
    handOver = RunFrame(session, BatchFile(std::move(next.file)), std::move(next.parameters));
  }
  session.running.pop_back();
  PublishRunning(session.running);
}

}  // namespace veltro::batch
