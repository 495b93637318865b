#pragma once

#include <vector>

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

}  // namespace veltro::launcher
