#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

#include "batch/drive_map.h"

namespace veltro::batch {

// What batches share while they run: the drives, the console, the echo state.
struct BatchSession {
  DriveMap drives;
  // Where echoed commands and messages go; programs write to the process's own output.
  std::ostream& out;
  // Waits for one key, for "pause".
  std::function<void()> waitForKey;
  // The program that a line names as VELTRO when no drive holds one.
  std::filesystem::path veltroBinary;
  bool echo = true;
  // How many batches CALL has started and not yet finished.
  int callDepth = 0;
};

// Runs the batch file `file` line by line as DOS's command interpreter does, to its end or to
// the end of the batch that it hands over to. The file is read anew for every line, so a batch
// that is changed or deleted while it runs goes on, or ends, as it would on DOS.
void RunBatch(BatchSession& session, std::filesystem::path file);

}  // namespace veltro::batch
