#pragma once

#include "platform/platform.h"
#include "store/menu_model.h"

namespace veltro::editor {

// Edits the current item's title, command (or a new sub-menu's name) and help lines in place;
// TAB cycles through the areas, ESC ends the form. A new sub-menu's name (kind "M" or "m",
// mode "A") refuses what a sub-menu's name cannot hold, ends at its marker and keeps it.
void EditItemForm(platform::Platform& platform, store::MenuModel& model, const Key& kind,
                  const Text& mode);

}  // namespace veltro::editor
