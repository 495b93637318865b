#pragma once

#include <optional>

#include "browse/browse_state.h"
#include "platform/files.h"
#include "platform/text_screen.h"
#include "store/menu.h"

namespace veltro::editor {

// Several processes may show one menu. A change holds the lock of the menu file from its
// command key to the end of its save and starts from the file as it is on disk; a save that
// finds the file changed by a program that took no lock is refused.

// Whether F2 may open edit mode: this user may replace the menu file, and no other process
// holds its lock (a change under way elsewhere).
bool MayEdit(const platform::Files& files, const store::Menu& menu);

// The lock of the menu file for one command, or nothing when another process holds it.
std::optional<platform::FileLock> LockMenuFile(const platform::Files& files,
                                               const store::Menu& menu);

// Reads the menu file again when it changed since the menu was read from it, and redraws the
// list window, the highlight bar and the Information Box. The highlight keeps its place where
// the list still reaches it, else moves onto the last item. Returns whether it read the file.
bool ReloadChangedMenu(platform::TextScreen& display, const platform::Files& files,
                       store::Menu& menu, browse::BrowseState& highlight);

// Saves the menu to its file and takes the stamp of the file written.
void SaveSharedMenu(const platform::Files& files, store::Menu& menu);

}  // namespace veltro::editor
