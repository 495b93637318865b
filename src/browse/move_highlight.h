#pragma once

#include "browse/browse_state.h"
#include "platform/console.h"
#include "store/menu.h"

namespace veltro::browse {

// Move the highlight one item and show the move: the highlighted row is drawn back as an
// ordinary row, the list redrawn when the window scrolled, and the bell rung at either end of the
// list. The highlight bar itself is drawn by the caller. Returns where the highlight stands.
BrowseState MoveUp(platform::Console& platform, const store::Menu& menu, BrowseState state);
BrowseState MoveDown(platform::Console& platform, const store::Menu& menu, BrowseState state);

}  // namespace veltro::browse
