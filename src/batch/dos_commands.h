#pragma once

#include <string_view>

#include "batch/batch_frame.h"

namespace veltro::batch {

// DOS's commands beyond the loop's own (echo, cd, goto, call, pause, rem), each given the text
// after its name.

// "if [not] exist|errorlevel|==": runs its command when the condition holds (does not).
void RunIf(BatchFrame& frame, std::string_view argument);
// "for %v in (set) do command": the command once for each word of the set, a word with "*" or
// "?" standing for the names of the files it matches.
void RunFor(BatchFrame& frame, std::string_view argument);
// "set NAME=value" sets or removes a variable of the environment; "set" lists them.
void RunSet(BatchFrame& frame, std::string_view argument);
// "shift": %1 becomes %0, %2 becomes %1, and so on.
void RunShift(BatchFrame& frame, std::string_view argument);
// "exit [status]": every batch ends, with the status when one is given.
void RunExit(BatchFrame& frame, std::string_view argument);

// "del NAME..." and "erase": deletes the files named, "*" and "?" in the last name; folders
// never.
void RunDelete(BatchFrame& frame, std::string_view argument);
// "type NAME...": the files' bytes as they are, to the console, to a file ("> FILE", ">> FILE")
// or to a shell command ("| sort").
void RunType(BatchFrame& frame, std::string_view argument);
// "cls": clears a terminal; output to a file or a pipe gets nothing.
void RunClearScreen(BatchFrame& frame, std::string_view argument);

}  // namespace veltro::batch
