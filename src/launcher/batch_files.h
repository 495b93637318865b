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
// The five lines of the sub-menu loop batch of the sub-menu command `command` (drive removed).
std::vector<Text> SubmenuLoopBatchLines(const Text& command);

// Writes the launch batch of `menuName` for `command` and, when the command belongs to a
// sub-menu item, the sub-menu's loop batch; each file replaces any earlier one of its name.
void WriteLaunchBatches(const platform::Files& files, const Text& menuName, const Text& command);

}  // namespace veltro::launcher
