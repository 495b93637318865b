#include "browse/browse_state.h"

#include <algorithm>

#include "screen/layout.h"

namespace veltro::browse {
namespace {

Step StepUp(BrowseState state) {
  if (state.cursorRow > 1) return {{state.cursorRow - 1, state.scrollOffset}};
  if (state.scrollOffset == 0) return {{1, 0}, true};
  return {{1, state.scrollOffset - 1}, false, true};
}

Step StepDown(BrowseState state, int itemCount) {
  if (state.currentItem() + 1 > itemCount) return {state, true};
  if (state.cursorRow < screen::ListRows) return {{state.cursorRow + 1, state.scrollOffset}};
  return {{screen::ListRows, state.scrollOffset + 1}, false, true};
}

}  // namespace

Step StepHighlight(BrowseState state, int itemCount, Direction direction) {
  return direction == Direction::kUp ? StepUp(state) : StepDown(state, itemCount);
}

BrowseState KeptInList(BrowseState state, int itemCount) {
  if (state.currentItem() <= itemCount) return state;
  const int scrollOffset = std::max(0, std::min(state.scrollOffset, itemCount - screen::ListRows));
  return {itemCount - scrollOffset, scrollOffset};
}

}  // namespace veltro::browse
