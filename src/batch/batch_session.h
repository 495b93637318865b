#pragma once

#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>
#include <vector>

#include "batch/batch_folder.h"
#include "batch/drive_map.h"

namespace veltro::batch {

// What batches share while they run: the drives, the console, the echo state.
struct BatchSession {
  DriveMap drives;
  // Where echoed commands and messages go; programs write to the process's own output.
  std::ostream& out;
  // Waits for one key, for "pause": true when the key was Ctrl+C.
  std::function<bool()> waitForKey;
  // The program that a line names as VELTRO when no drive holds one.
  std::filesystem::path veltroBinary;
  // Asks "Terminate batch job (Y/N)?" after Ctrl+C ended a program: true for Y.
  std::function<bool()> confirmTerminate = [] { return true; };
  // Where veltro keeps the batch files of this loop.
  BatchFolder batchFolder = {};
  bool echo = true;
  // Whether a program that fails is reported and a key waited for, so that its messages stay
  // on the screen.
  bool pauseOnError = false;
  // How many batches CALL has started and not yet finished.
  int callDepth = 0;
  // The exit status of the last program run, 127 for one not found.
  int lastStatus = 0;
  // Set when every batch ends at once: Ctrl+C ended veltro, the user answered Y to
  // "Terminate batch job (Y/N)?", or a batch ran EXIT.
  bool stopped = false;
  // The host paths of the batch files running now, the outermost first, and those of the
  // veltro-batch that started this one, if any; the programs started see them in the
  // environment, so that veltro never writes a launch batch over one of them.
  std::vector<std::filesystem::path> running = {};
  // Where veltro-batch says why it does not run a batch file.
  std::ostream* errors = &std::cerr;
};

// The exit status of a batch file that is missing, or that veltro-batch does not run.
inline constexpr int kMissingBatchStatus = 1;

}  // namespace veltro::batch
