#include "editor/shared_menu.h"

#include "screen/colours.h"
#include "screen/list_window.h"
#include "screen/panels.h"
#include "store/menu_file.h"

namespace veltro::editor {

bool MayEdit(const platform::Platform& platform, const store::Menu& menu) {
  const Text name = store::MenuFileName(menu.menuName);
  return platform.files().MayReplace(name) && platform.files().TryLock(name).has_value();
}

std::optional<platform::FileLock> LockMenuFile(const platform::Platform& platform,
                                               const store::Menu& menu) {
  return platform.files().TryLock(store::MenuFileName(menu.menuName));
}

bool ReloadChangedMenu(platform::Platform& platform, store::Menu& menu,
                       browse::BrowseState& highlight) {
  if (!store::MenuFileChanged(platform.files(), menu)) return false;
  store::LoadMenu(platform.files(), menu);
  highlight = browse::KeptInList(highlight, menu.itemCount);
  auto& display = platform.screen();
  display.SetColours(screen::kItemBoxColours);
  screen::RedrawList(display, menu, highlight.scrollOffset);
  screen::DrawHighlightBar(display, menu, highlight.cursorRow, highlight.scrollOffset);
  screen::ShowInformation(display, menu, highlight.cursorRow, highlight.scrollOffset);
  return true;
}

void SaveSharedMenu(const platform::Platform& platform, store::Menu& menu) {
  store::SaveMenu(platform.files(), menu, menu.menuName);
  menu.fileStamp = platform.files().Stamp(store::MenuFileName(menu.menuName));
}

}  // namespace veltro::editor
