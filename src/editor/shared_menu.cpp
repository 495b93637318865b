/*
 * Keeps a menu shared by several processes in step with its file: a command locks, reloads, edits,
 * then saves, so it starts from what is on disk.
 */
#include "editor/shared_menu.h"

#include "screen/colours.h"
#include "screen/list_window.h"
#include "screen/panels.h"
#include "store/menu_file.h"

namespace veltro::editor {

bool MayEdit(const platform::Files& files, const store::Menu& menu) {
  const Text name = store::MenuFileName(menu.menuName);
  // This lock is a temporary that ends with the statement, so a command must still take its own.
  return files.MayReplace(name) && files.TryLock(name).has_value();
}

std::optional<platform::FileLock> LockMenuFile(const platform::Files& files,
                                               const store::Menu& menu) {
  return files.TryLock(store::MenuFileName(menu.menuName));
}

bool ReloadChangedMenu(platform::TextScreen& display, const platform::Files& files,
                       store::Menu& menu, browse::BrowseState& highlight) {
  if (!store::MenuFileChanged(files, menu)) return false;
  store::LoadMenu(files, menu);
  // The new list may be shorter, so the highlight is fitted before drawing uses it.
  highlight = browse::KeptInList(highlight, menu.itemCount);
  display.SetColours(screen::kItemBoxColours);
  screen::RedrawList(display, menu, highlight.scrollOffset);
  screen::DrawHighlightBar(display, menu, highlight.cursorRow, highlight.scrollOffset);
  screen::ShowInformation(display, menu, highlight.cursorRow, highlight.scrollOffset);
  return true;
}

void SaveSharedMenu(const platform::Files& files, store::Menu& menu) {
  store::SaveMenu(files, menu, menu.menuName);
  // A stamp from before the write would describe the replaced file.
  menu.fileStamp = files.Stamp(store::MenuFileName(menu.menuName));
}

}  // namespace veltro::editor
