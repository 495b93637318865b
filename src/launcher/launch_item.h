#pragma once

#include "platform/console.h"
#include "platform/files.h"
#include "store/menu.h"

namespace veltro::launcher {

enum class LaunchResult {
  kLaunched,   // the launch batch is written and the screen cleared: the program is to end
  kCancelled,  // ESC at the prompt: the prompt is erased and nothing written
  kRefused,    // a sub-menu command that cannot be launched: the box said why, nothing written
};

// The launch prompt for item `item` of the menu. ESC erases it; any other key writes the
// launch batch `menuName`.bat (and a sub-menu's loop batch), clears the screen and asks the
// platform for a clear screen for the program that runs next. A sub-menu command whose files
// could not be written as the form would have named them is refused with the tone: the box says
// why, and the next key erases it.
[[nodiscard]] LaunchResult LaunchItem(platform::Console& platform, const platform::Files& files,
                                      const store::Menu& menu, int item);

}  // namespace veltro::launcher
