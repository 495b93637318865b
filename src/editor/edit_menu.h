#pragma once

#include "browse/browse_state.h"
#include "editor/menu_change.h"
#include "platform/console.h"
#include "platform/files.h"
#include "store/menu.h"

namespace veltro::editor {

// Edit mode: one command (C, D, A or B, either case) or ESC, then the save of `menuName`.mnu
// when the menu changed and the erase of the edit area. The commands A and D move the
// highlight. A command holds the lock of the menu file to the end of its save and starts from
// the file as it is on disk; a save is refused when another program changed the file
// meanwhile. Says whether the menu changed and was saved.
MenuChange EditMenu(platform::Console& platform, const platform::Files& files, store::Menu& menu,
                    browse::BrowseState& highlight);

}  // namespace veltro::editor
