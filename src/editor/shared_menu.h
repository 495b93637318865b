#pragma once

#include <optional>

#include "browse/browse_state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/text_screen.h"
#include "store/menu.h"

namespace veltro::editor {

// Several processes may show one menu. A change holds the lock of the menu file from its
// command key to the end of its save and starts from the file as it is on disk; a save that
// finds the file changed by a program that took no lock is refused.

// Whether F2 may open edit mode: this user may replace the menu file, it is there, and no other
// process holds its lock (a change under way elsewhere).
bool MayEdit(const platform::Files& files, const store::Menu& menu);

// F2 refused on a menu file that is gone: a word on it in the Instructions panel until a key is
// pressed, and then the browsing instructions again.
void ShowMenuFileGone(platform::Console& platform);

// The lock of the menu file for one command, or nothing when another process holds it or the
// file is gone.
std::optional<platform::FileLock> LockMenuFile(const platform::Files& files,
                                               const store::Menu& menu);

// Reads the menu file again when its stamp changed since the menu was read from it, and
// redraws the list window, the highlight bar and the Information Box. The highlight keeps its
// place where the list still reaches it, else moves onto the last item. Returns whether it read
// the file; a file that is gone leaves the menu as it is.
bool ReloadChangedMenu(platform::TextScreen& display, const platform::Files& files,
                       store::Menu& menu, browse::BrowseState& highlight);

// The same whatever the stamp says: after a save was refused, the bytes may have changed under
// an unchanged stamp.
bool ReloadMenu(platform::TextScreen& display, const platform::Files& files, store::Menu& menu,
                browse::BrowseState& highlight);

// Whether the menu file still holds what the menu was read from or last saved to: the same
// stamp and, when the stamp matches, the same bytes. A stamp can lie (a rewrite in place of
// the same size within one tick of a coarse clock), so the bytes have the last word; they are
// read only when the stamp, and so the size, matches.
bool MenuFileHoldsMenu(const platform::Files& files, const store::Menu& menu);

// Saves the menu to its file and reads the menu again from the bytes written, with the stamp of
// the file: its texts then view the file's bytes, which the next save compares.
void SaveSharedMenu(const platform::Files& files, store::Menu& menu);

}  // namespace veltro::editor
