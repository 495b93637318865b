#pragma once

#include "browse/browse_state.h"
#include "editor/field_editor.h"
#include "platform/console.h"
#include "store/menu.h"

namespace veltro::editor {

// What an item does when launched: runs a program, or opens a sub-menu.
enum class ItemKind { kProgram, kSubmenu };

// What the form edits: the highlighted item, or a new item added after or before it.
enum class FormMode { kChange, kAddAfter, kAddBefore };

// The kind the answer to the sub-menu prompt chooses: the key M or m a sub-menu, any other key
// (an extended one too) a program.
ItemKind KindOfAnswer(const Key& answer);

// Edits the highlighted item's title, command (or a new sub-menu's name) and help lines in place;
// TAB cycles through the areas, ESC ends the form. A new sub-menu's name refuses what a
// sub-menu's name cannot hold, ends at its marker and keeps it; a changed sub-menu item keeps
// its command. Says whether anything was typed.
MenuChange EditItemForm(platform::Console& platform, store::Menu& menu,
                        browse::BrowseState highlight, ItemKind kind, FormMode mode);

}  // namespace veltro::editor
