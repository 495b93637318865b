#include "shell/browsing_keys.h"

#include <cstdlib>
#include <optional>
#include <utility>
#include <variant>

#include "screen/layout.h"

namespace veltro::shell {
namespace {

using platform::MouseAction;
using platform::MouseEvent;

// The row of the list window (1 to ListRows) at a screen position, if it is on one.
std::optional<int> ListRowAt(int row, int column) {
  const int windowRow = row - screen::kListTopRow + 1;
  const bool inWindow = windowRow >= 1 && windowRow <= store::ListRows &&
                        column >= screen::kListColumn &&
                        column < screen::kListColumn + store::TitleWidth;
  if (!inWindow) return std::nullopt;
  return windowRow;
}

std::vector<Key> KeysForClick(const MouseEvent& event, const store::MenuModel& model,
                              LastClick& lastClick) {
  const auto windowRow = ListRowAt(event.row, event.column);
  const int item = windowRow ? model.scrollOffset + *windowRow : 0;
  if (!windowRow || item > model.itemCount) {
    lastClick = {};
    return {};
  }
  const std::int64_t sinceLast = event.milliseconds - lastClick.milliseconds;
  const bool doubleClick = lastClick.item == item && item == model.currentItem() &&
                           sinceLast >= 0 && sinceLast <= kDoubleClickMilliseconds;
  if (doubleClick) {
    lastClick = {};
    return {OrdinaryKey(keys::kEnter)};
  }
  lastClick = {item, event.milliseconds};
  const int moves = *windowRow - model.cursorRow;
  return std::vector<Key>(static_cast<size_t>(std::abs(moves)),
                          ExtendedKey(moves < 0 ? keys::kUp : keys::kDown));
}

}  // namespace

std::vector<Key> KeysForMouse(const MouseEvent& event, const store::MenuModel& model,
                              LastClick& lastClick) {
  switch (event.action) {
    case MouseAction::kWheelUp:
      lastClick = {};
      return {ExtendedKey(keys::kUp)};
    case MouseAction::kWheelDown:
      lastClick = {};
      return {ExtendedKey(keys::kDown)};
    case MouseAction::kPress:
      if (event.button == platform::MouseButton::kLeft)
        return KeysForClick(event, model, lastClick);
      lastClick = {};
      return {};
    default:
      return {};
  }
}

Key BrowsingKeys::Next(platform::Platform& platform, const store::MenuModel& model) {
  while (pending_.empty()) {
    platform::Input input = platform.WaitInput();
    if (auto* key = std::get_if<Key>(&input)) {
      lastClick_ = {};
      return std::move(*key);
    }
    const std::vector<Key> keys = KeysForMouse(std::get<MouseEvent>(input), model, lastClick_);
    pending_.assign(keys.begin(), keys.end());
  }
  Key key = std::move(pending_.front());
  pending_.pop_front();
  return key;
}

}  // namespace veltro::shell
