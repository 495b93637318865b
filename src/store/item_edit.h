#pragma once

#include "store/menu.h"

namespace veltro::store {

// The only operations that change the number of items. Both move whole items (title, command
// and help lines together) and set what the spare title slots hold; they draw nothing and leave
// the highlight alone.

// Inserts a blank item (" " everywhere) at position afterIndex + 1 (0 <= afterIndex <=
// itemCount). Every spare title slot is empty afterwards. An afterIndex outside that range
// changes nothing.
void InsertItem(Menu& menu, int afterIndex);
// Removes item `index` (1 <= index <= itemCount). The freed title slot holds " " when it
// exists, every other spare slot is empty. A menu's last item is never removed: with one item,
// or an index outside the range, nothing changes.
void DeleteItem(Menu& menu, int index);

}  // namespace veltro::store
