#include "batch/program_run.h"

#include <signal.h>
#include <stdlib.h>

#include "batch/batch_folder.h"
#include "batch/batch_text.h"
#include "batch/child_process.h"
#include "batch/failed_program_name.h"
#include "batch/messages.h"
#include "platform/running_batches.h"
#include "platform/stop.h"

namespace veltro::batch {
namespace {

// A program that a signal ended, as the child reports it or as a shell reports its child.
bool EndedBySignal(int status) {
  return status > platform::kSignalStatusBase;
}

// SIGINT is 2, so this is the signal base plus 2.
bool EndedByInterrupt(int status) {
  return status == platform::kSignalStatusBase + SIGINT;
}

// "Terminate batch job (Y/N)?": Y ends every batch.
void AskToTerminate(BatchSession& session) {
  session.out << MessageText(DosMessage::kTerminateBatchJob);
  session.out.flush();
  const bool terminate = session.confirmTerminate();
  session.out << (terminate ? "Y" : "N") << "\n";
  if (terminate) session.stopped = true;
}

void TellFailure(BatchFrame& frame, std::string_view command, int status) {
  auto& session = frame.session;
  if (!session.pauseOnError) return;
  session.out << "\"" << ToHostText(FailedProgramName(frame, command)) << "\" ended with status "
              << status << ". ";
  WaitForKey(session);
}

}  // namespace

std::filesystem::path ReadyToStart(BatchSession& session) {
  // Buffered text would otherwise appear after the program's own output.
  session.out.flush();
  if (!session.batchFolder.root.empty()) {
    const auto mirror = MirrorOfCurrentFolder(session.batchFolder, session.drives);
    // Set anew at each start, replacing the old value, as the current folder may have changed
    // since the last program.
    setenv(platform::kBatchFolderVariable, mirror.c_str(), 1);
  }
  return session.drives.CurrentFolder();
}

void WaitForKey(BatchSession& session) {
  session.out << MessageText(DosMessage::kPressAnyKey);
  session.out.flush();
  const bool interrupted = session.waitForKey();
  session.out << (interrupted ? "^C" : "") << "\n";
  if (interrupted) AskToTerminate(session);
}

void ProgramEnded(BatchFrame& frame, std::string_view command, int status) {
  auto& session = frame.session;
  session.lastStatus = status;
  if (status == 0) return;
  if (!EndedByInterrupt(status)) return TellFailure(frame, command, status);
  session.out << "\n";
  AskToTerminate(session);
}

void PipeToShell(BatchFrame& frame, std::string_view command, const std::string& input) {
  const auto folder = ReadyToStart(frame.session);
  ProgramEnded(frame, command, RunShellLine(folder, ToHostText(command), input));
}

void VeltroEnded(BatchFrame& frame, std::string_view command, int status) {
  auto& session = frame.session;
  NoteBatchesInFolder(session.batchFolder);
  session.lastStatus = status;
  if (status == 0) return;
  if (EndedBySignal(status)) {
    session.stopped = true;
    return;
  }
  TellFailure(frame, command, status);
  frame.ended = true;
}

}  // namespace veltro::batch
