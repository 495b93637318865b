#pragma once

#include "platform/platform.h"
#include "store/menu_model.h"

namespace veltro::editor {

// Edit mode: one command (C, D, A or B, either case) or ESC, then the save of `menuName`.mnu
// when the menu changed and the erase of the edit area. cursorRow and scrollOffset are the
// model's own highlight fields, which the item form reads.
void EditMenu(platform::Platform& platform, store::MenuModel& model, int& cursorRow,
              int& scrollOffset, const Text& menuName);

}  // namespace veltro::editor
