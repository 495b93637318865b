#include "editor/shared_menu.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/stop.h"
#include "screen/colours.h"
#include "screen/list_window.h"
#include "screen/panels.h"
#include "screen/text_sets.h"
#include "store/menu_file.h"
#include "store/menu_lines.h"

namespace veltro::editor {
namespace {

// Whether `stop` is the read of a file that is not there: removed by another program.
bool IsMissingFile(const platform::StopError& stop) {
  return stop.failure == platform::Failure::kFileNotFound ||
         stop.failure == platform::Failure::kPathNotFound;
}

// Loads the menu from its file; false, and the menu as it was, when the file is gone.
bool LoadUnlessGone(const platform::Files& files, store::Menu& menu) {
  try {
    store::LoadMenu(files, menu);
    return true;
  } catch (const platform::StopError& stop) {
    if (!IsMissingFile(stop)) throw;
    return false;
  }
}

// The bytes of the menu file as the reader keeps them (NUL bytes and all from a byte 26 on
// dropped), or nothing when the file is gone.
std::shared_ptr<const platform::ByteBuffer> ReadUnlessGone(const platform::Files& files,
                                                           const Text& name) {
  try {
    return store::MakeLineSource(files.Read(name)).bytes;
  } catch (const platform::StopError& stop) {
    if (!IsMissingFile(stop)) throw;
    return nullptr;
  }
}

// The room a save's buffer takes beyond the old file's size: an eighth, and 64 KB.
constexpr size_t kRoomToSpare = 8;
constexpr size_t kChunkToSpare = 65536;

// Collects the bytes of a save as they are written, in a buffer that doubles as it fills.
class WrittenBytes {
 public:
  explicit WrittenBytes(size_t expected) : bytes_(expected) {}

  void Add(std::string_view chunk) {
    if (filled_ + chunk.size() > bytes_.size()) {
      bytes_.resize(std::max(bytes_.size() * 2, filled_ + chunk.size()));
    }
    std::memcpy(bytes_.data() + filled_, chunk.data(), chunk.size());
    filled_ += chunk.size();
  }
  platform::ByteBuffer Take() {
    bytes_.resize(filled_);
    return std::move(bytes_);
  }

 private:
  platform::ByteBuffer bytes_;
  size_t filled_ = 0;
};

}  // namespace

bool MayEdit(const platform::Files& files, const store::Menu& menu) {
  const Text name = store::MenuFileName(menu.menuName);
  // This lock is a temporary that ends with the statement, so a command must still take its own.
  return files.MayReplace(name) && files.TryLock(name).has_value();
}

void ShowMenuFileGone(platform::Console& platform) {
  screen::ShowInstructions(platform.screen(), screen::MenuFileGoneText);
  platform.WaitKey();
  screen::ShowInstructions(platform.screen(), screen::BrowseText);
}

std::optional<platform::FileLock> LockMenuFile(const platform::Files& files,
                                               const store::Menu& menu) {
  return files.TryLock(store::MenuFileName(menu.menuName));
}

bool ReloadChangedMenu(platform::TextScreen& display, const platform::Files& files,
                       store::Menu& menu, browse::BrowseState& highlight) {
  return store::MenuFileChanged(files, menu) && ReloadMenu(display, files, menu, highlight);
}

bool ReloadMenu(platform::TextScreen& display, const platform::Files& files, store::Menu& menu,
                browse::BrowseState& highlight) {
  if (!LoadUnlessGone(files, menu)) return false;
  highlight = browse::KeptInList(highlight, menu.itemCount());
  display.SetColours(screen::kItemBoxColours);
  screen::RedrawList(display, menu, highlight.scrollOffset);
  screen::DrawHighlightBar(display, menu, highlight.cursorRow, highlight.scrollOffset);
  screen::ShowInformation(display, menu, highlight.cursorRow, highlight.scrollOffset);
  return true;
}

// A menu with a stamp was read from its file or saved to it, and so views the file's bytes.
bool MenuFileHoldsMenu(const platform::Files& files, const store::Menu& menu) {
  if (store::MenuFileChanged(files, menu)) return false;
  if (!menu.fileStamp || menu.fileBytes() == nullptr) return false;
  const Text name = store::MenuFileName(menu.menuName);
  if (menu.fileBytes()->size() == menu.fileStamp->size) return files.Holds(name, *menu.fileBytes());
  // The reader dropped bytes of the file (NUL bytes, or all from a byte 26 on): the file's
  // bytes are compared as the reader keeps them.
  const auto bytes = ReadUnlessGone(files, name);
  return bytes != nullptr && bytes->view() == menu.fileBytes()->view();
}

void SaveSharedMenu(const platform::Files& files, store::Menu& menu) {
  const Text name = store::MenuFileName(menu.menuName);
  // The new file is about as large as the old one; the room to spare saves a doubling when
  // it grows a little.
  const size_t oldSize = menu.fileBytes() != nullptr ? menu.fileBytes()->size() : 0;
  WrittenBytes written(oldSize + oldSize / kRoomToSpare + kChunkToSpare);
  files.Replace(name, [&menu, &written](const platform::ByteSink& sink) {
    store::WriteMenuFile(menu, [&written, &sink](std::string_view chunk) {
      written.Add(chunk);
      sink(chunk);
    });
  });
  // The items turn into views of the bytes written in place, so that the menu is never held
  // twice, and without reading those bytes again.
  menu.ViewWritten(std::make_shared<const platform::ByteBuffer>(written.Take()));
  menu.fileStamp = files.Stamp(name);
}

}  // namespace veltro::editor
