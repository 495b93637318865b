#pragma once

#include "browse/browse_state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "store/menu.h"
#include "store/menu_file.h"

namespace veltro::shell {

// Start-up from the palette on: the screen is set up, the opened menu file read, and the Item
// Box, the list and the browsing instructions drawn. Returns the highlight, on the first item.
browse::BrowseState StartUp(platform::Console& platform, store::Menu& menu,
                            store::OpenedMenuFile& file);
// The main key loop, until ESC or a launch, moving `highlight`; returns the program's exit
// status.
[[nodiscard]] int MainKeyLoop(platform::Console& platform, const platform::Files& files,
                              store::Menu& menu, browse::BrowseState& highlight);

}  // namespace veltro::shell
