#pragma once

#include "platform/platform.h"
#include "store/menu_model.h"

namespace veltro::launcher {

// The launch prompt for the current item. ESC erases it and returns; any other key writes the
// launch batch (and a sub-menu's loop batch), clears the screen, asks for a clear screen for the
// program that runs next, and ends the program with 0.
void LaunchItem(platform::Platform& platform, const store::MenuModel& model, int cursorRow,
                int scrollOffset, const Text& menuName);

}  // namespace veltro::launcher
