#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "batch/batch_frame.h"

namespace veltro::batch {

// Readies the start of a program from a batch line: what the batch wrote so far goes out, and
// when the run has a private folder, its mirror of the current directory is made and named to
// the program in platform::kBatchFolderVariable. Returns the folder the program starts in.
std::filesystem::path ReadyToStart(BatchSession& session);

// "Press any key to continue . . ." and a key.
void WaitForKey(BatchSession& session);

// A program ended: its status is the one veltro-batch ends with, unless another follows. A
// program that Ctrl+C ended asks "Terminate batch job (Y/N)?", and Y ends every batch; any
// other failure is told (the program named as FailedProgramName names it), and a key waited
// for, so that the program's own messages can be read.
void ProgramEnded(BatchFrame& frame, std::string_view command, int status);

// Runs the shell command `command` with `input` as its standard input, as a program of the batch.
void PipeToShell(BatchFrame& frame, std::string_view command, const std::string& input);

// veltro ended: the batch files it left in the private folder are noted as the loop's own. A
// veltro that a signal ended (Ctrl+C in the menu) ends every batch at once; one that failed (a
// menu that does not open) is told as any program's failure, and then ends the batch that ran
// it, so that a sub-menu's loop returns to its parent and a top menu's loop ends.
void VeltroEnded(BatchFrame& frame, std::string_view command, int status);

}  // namespace veltro::batch
