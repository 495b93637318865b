#pragma once

#include "platform/platform.h"
#include "store/menu_file.h"
#include "store/menu_model.h"

namespace veltro::shell {

// Start-up from the palette on: the screen is set up, the opened menu file read, and the Item
// Box, the list and the browsing instructions drawn.
void StartUp(platform::Platform& platform, store::MenuModel& model, store::OpenedMenuFile& file);
// The main key loop, until ESC or a launch; returns the program's exit status.
[[nodiscard]] int MainKeyLoop(platform::Platform& platform, store::MenuModel& model);

}  // namespace veltro::shell
