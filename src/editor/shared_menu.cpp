#include "editor/shared_menu.h"

#include <algorithm>

#include "screen/colours.h"
#include "screen/list_window.h"
#include "screen/panels.h"
#include "store/menu_file.h"

namespace veltro::editor {
namespace {

// Puts the highlight onto the last item when the list no longer reaches its item, with the
// window as full of items as the list allows.
void KeepHighlightInList(store::MenuModel& model) {
  if (model.currentItem() <= model.itemCount) return;
  model.scrollOffset = std::max(0, std::min(model.scrollOffset, model.itemCount - store::ListRows));
  model.cursorRow = model.itemCount - model.scrollOffset;
}

}  // namespace

bool MayEdit(const platform::Platform& platform, const store::MenuModel& model) {
  const Text name = store::MenuFileName(model.menuName);
  return platform.files().MayReplace(name) && platform.files().TryLock(name).has_value();
}

std::optional<platform::FileLock> LockMenuFile(const platform::Platform& platform,
                                               const store::MenuModel& model) {
  return platform.files().TryLock(store::MenuFileName(model.menuName));
}

bool ReloadChangedMenu(platform::Platform& platform, store::MenuModel& model) {
  if (!store::MenuFileChanged(platform.files(), model)) return false;
  store::LoadMenu(platform.files(), model);
  KeepHighlightInList(model);
  auto& display = platform.screen();
  display.SetColours(screen::kItemBoxColours);
  screen::RedrawList(display, model, model.scrollOffset);
  screen::DrawHighlightBar(display, model);
  screen::ShowInformation(display, model, model.cursorRow, model.scrollOffset);
  return true;
}

void SaveSharedMenu(const platform::Platform& platform, store::MenuModel& model) {
  store::SaveMenu(platform.files(), model, model.menuName);
  model.fileStamp = platform.files().Stamp(store::MenuFileName(model.menuName));
}

}  // namespace veltro::editor
