#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "screen/layout.h"
#include "store/menu.h"

namespace veltro::testing {

// The texts of every item of `menu`, in order.
inline std::vector<store::ItemTexts> ItemsOf(const store::Menu& menu) {
  std::vector<store::ItemTexts> items;
  for (int item = 1; item <= menu.itemCount(); ++item) items.push_back(menu.textsOf(item));
  return items;
}

// The spare title slots behind the last item, as many as the list window has rows left.
inline std::vector<Text> SpareTitlesOf(const store::Menu& menu) {
  std::vector<Text> slots;
  for (int slot = 1; slot <= screen::ListRows - menu.itemCount(); ++slot) {
    slots.emplace_back(menu.spareTitle(slot));
  }
  return slots;
}

// Every title slot: the items' titles, then the spare slots.
inline std::vector<Text> TitleSlotsOf(const store::Menu& menu) {
  std::vector<Text> slots;
  for (int item = 1; item <= menu.itemCount(); ++item) slots.emplace_back(menu.title(item));
  const std::vector<Text> spare = SpareTitlesOf(menu);
  slots.insert(slots.end(), spare.begin(), spare.end());
  return slots;
}

}  // namespace veltro::testing
