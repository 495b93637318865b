#pragma once

#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace veltro::launcher {

// The launch batch's name: `menuName` followed by ".bat".
Text LaunchBatchName(const Text& menuName);

// The lines of the launch batch that runs `command`.
std::vector<Text> LaunchBatchLines(const Text& command);
// The command as the launch batch works on it, its drive prefix removed.
Text CommandWithoutDrive(const Text& command);
// Whether `name` has a ".." between its separators: a path that climbs out of the folder it is
// taken in.
bool ClimbsUp(const Text& name, char separator);
// The five lines of the launcher loop of the menu `menuName`: start veltro on it, call its launch
// batch while there is one.
std::vector<Text> LoopBatchLines(const Text& menuName);
// The five lines of the sub-menu loop batch of the sub-menu command `command` (drive removed).
std::vector<Text> SubmenuLoopBatchLines(const Text& command);

// Writes the launch batch of `menuName` for `command` and, when the command belongs to a
// sub-menu item, the sub-menu's loop batch; each file replaces any earlier one of its name. In
// the loop's private folder the launch batch's item file (item_file.h) is written beside it.
// When either would replace a batch file that is running, this stops with a report before
// anything is written.
void WriteLaunchBatches(const platform::Files& files, const Text& menuName, const Text& command);

// What DeleteLaunchBatch does when the launch batch is a batch file that is running.
enum class RunningBatch {
  kRefuse,  // stops with a report: ESC, so that the loop ends instead of starting the menu again
  kKeep,    // leaves it alone: veltro stops anyway, and the loop ends on that
};

// Deletes the launch batch of `menuName`, with its item file in the private folder; a missing
// one is ignored. A running batch file is never deleted.
void DeleteLaunchBatch(const platform::Files& files, const Text& menuName, RunningBatch running);

}  // namespace veltro::launcher
