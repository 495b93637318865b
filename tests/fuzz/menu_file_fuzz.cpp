// Feeds arbitrary bytes to the menu file reader. A file that loads must survive a save: the
// saved bytes load again as the same number of items in correctly sized arrays, the menu that
// views them in place of its file is as the one that loads them, and saving those items gives
// the same bytes once more.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/stop.h"
#include "screen/layout.h"
#include "store/menu_file.h"
#include "support/menu_file_bytes.h"
#include "support/menu_state.h"

namespace {

using veltro::store::Menu;

bool Load(std::string_view bytes, Menu& model) {
  veltro::store::OpenedMenuFile file{"FUZZ.mnu", veltro::platform::ByteBuffer(bytes)};
  try {
    veltro::store::ReadMenuFile(file, model);
    return true;
  } catch (const veltro::platform::StopError&) {
    return false;
  }
}

bool HasLoadedShape(const Menu& model) {
  bool spareTitlesBlank = true;
  for (int slot = 1; slot <= veltro::screen::ListRows - model.itemCount(); ++slot) {
    spareTitlesBlank = spareTitlesBlank && model.spareTitle(slot) == " ";
  }
  return model.itemCount() >= 1 && spareTitlesBlank;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Menu model;
  if (!Load(std::string_view(reinterpret_cast<const char*>(data), size), model)) return 0;
  if (!HasLoadedShape(model)) std::abort();

  const std::string saved = veltro::store::MenuFileBytes(model);
  Menu reloaded;
  if (!Load(saved, reloaded) || !HasLoadedShape(reloaded)) std::abort();
  if (reloaded.itemCount() != model.itemCount()) std::abort();
  Menu viewed = model;
  viewed.ViewWritten(std::make_shared<const veltro::platform::ByteBuffer>(saved));
  if (!veltro::testing::MenuStateDifference(viewed, reloaded).empty()) std::abort();
  if (veltro::store::MenuFileBytes(reloaded) != saved) std::abort();
  return 0;
}
