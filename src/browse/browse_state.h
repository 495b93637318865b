#pragma once

namespace veltro::browse {

// Where the highlight stands: a row of the list window over a window scrolled down the menu.
struct BrowseState {
  int cursorRow = 1;     // the highlighted row of the list window, 1 to ListRows
  int scrollOffset = 0;  // the items above the window

  int currentItem() const { return cursorRow + scrollOffset; }
};

enum class Direction { kUp, kDown };

// A step of the highlight: where it went, whether it stood on the menu's end already (the state
// is then unchanged, and the bell rings), and whether the window scrolled (the list is redrawn).
struct Step {
  BrowseState state;
  bool hitEnd = false;
  bool scrolled = false;
};

// One item up or down a menu of `itemCount` items: within the window the row moves; at the
// window's first or last row the window scrolls by one; at the menu's first or last item
// nothing moves.
Step StepHighlight(BrowseState state, int itemCount, Direction direction);

// The highlight after the menu shrank to `itemCount` items: where it was while the list still
// reaches its item, else on the last item, with the window as full of items as the list allows.
BrowseState KeptInList(BrowseState state, int itemCount);

}  // namespace veltro::browse
