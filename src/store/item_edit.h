#pragma once

#include "store/menu_model.h"

namespace veltro::store {

// Inserts a blank item at position afterIndex + 1 (0 <= afterIndex <= itemCount).
void InsertItem(MenuModel& model, int afterIndex);
// Removes item `index` (1 <= index <= itemCount, itemCount >= 2).
void DeleteItem(MenuModel& model, int index);

}  // namespace veltro::store
