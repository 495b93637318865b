#include "browse/move_highlight.h"

#include "screen/list_window.h"

namespace veltro::browse {
namespace {

BrowseState Move(platform::Console& platform, const store::Menu& menu, BrowseState state,
                 Direction direction) {
  auto& screen = platform.screen();
  screen::DrawPlainRow(screen, menu, state.cursorRow, state.scrollOffset);
  const Step step = StepHighlight(state, menu.itemCount(), direction);
  if (step.hitEnd) platform.Bell();
  if (step.scrolled) screen::RedrawList(screen, menu, step.state.scrollOffset);
  return step.state;
}

}  // namespace

BrowseState MoveUp(platform::Console& platform, const store::Menu& menu, BrowseState state) {
  return Move(platform, menu, state, Direction::kUp);
}

BrowseState MoveDown(platform::Console& platform, const store::Menu& menu, BrowseState state) {
  return Move(platform, menu, state, Direction::kDown);
}

}  // namespace veltro::browse
