#include "shell/browsing_keys.h"

#include <cstdlib>
#include <optional>
#include <variant>

#include "screen/layout.h"

namespace veltro::shell {
namespace {

using browse::BrowseState;
using platform::MouseAction;
using platform::MouseEvent;

// The row of the list window (1 to ListRows) at a screen position, if it is on one.
std::optional<int> ListRowAt(int row, int column) {
  const int windowRow = row - screen::kListTopRow + 1;
  const bool inWindow = windowRow >= 1 && windowRow <= screen::ListRows &&
                        column >= screen::kListColumn &&
                        column < screen::kListColumn + store::TitleWidth;
  if (!inWindow) return std::nullopt;
  return windowRow;
}

std::vector<Key> KeysForClick(const MouseEvent& event, int itemCount, BrowseState highlight,
                              LastClick& lastClick) {
  const auto windowRow = ListRowAt(event.row, event.column);
  const int item = windowRow ? highlight.scrollOffset + *windowRow : 0;
  if (!windowRow || item > itemCount) {
    lastClick = {};
    return {};
  }
  const std::int64_t sinceLast = event.milliseconds - lastClick.milliseconds;
  const bool doubleClick = lastClick.item == item && item == highlight.currentItem() &&
                           sinceLast >= 0 && sinceLast <= kDoubleClickMilliseconds;
  if (doubleClick) {
    lastClick = {};
    return {keys::kEnter};
  }
  lastClick = {item, event.milliseconds};
  const int moves = *windowRow - highlight.cursorRow;
  return std::vector<Key>(static_cast<size_t>(std::abs(moves)),
                          moves < 0 ? keys::kUp : keys::kDown);
}

}  // namespace

std::vector<Key> KeysForMouse(const MouseEvent& event, int itemCount, BrowseState highlight,
                              LastClick& lastClick) {
  switch (event.action) {
    case MouseAction::kWheelUp:
      lastClick = {};
      return {keys::kUp};
    case MouseAction::kWheelDown:
      lastClick = {};
      return {keys::kDown};
    case MouseAction::kPress:
      if (event.button == platform::MouseButton::kLeft)
        return KeysForClick(event, itemCount, highlight, lastClick);
      lastClick = {};
      return {};
    default:
      return {};
  }
}

Key BrowsingKeys::Next(platform::Console& platform, const store::Menu& menu,
                       BrowseState highlight) {
  while (pending_.empty()) {
    platform::Input input = platform.WaitInput();
    if (const auto* key = std::get_if<Key>(&input)) {
      lastClick_ = {};
      return *key;
    }
    const std::vector<Key> keys =
        KeysForMouse(std::get<MouseEvent>(input), menu.itemCount(), highlight, lastClick_);
    pending_.assign(keys.begin(), keys.end());
  }
  const Key key = pending_.front();
  pending_.pop_front();
  return key;
}

}  // namespace veltro::shell
