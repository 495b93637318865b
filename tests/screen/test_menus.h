#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "store/menu_model.h"

namespace veltro::screen::testing {

// A menu as the reader leaves it: `titles` in the first slots, a single blank in every slot
// after them up to ListRows, four help lines per item.
inline store::MenuModel MenuWithTitles(const std::vector<Text>& titles) {
  store::MenuModel model;
  model.itemCount = static_cast<int>(titles.size());
  model.titles.assign(titles.begin(), titles.end());
  model.titles.resize(static_cast<size_t>(std::max(model.itemCount, store::ListRows)), " ");
  model.commands.assign(titles.size(), "CMD");
  model.helpLines.assign(titles.size(), store::HelpLines{"", "", "", ""});
  return model;
}

// A menu of `count` items titled "Item 1", "Item 2", ...
inline store::MenuModel NumberedMenu(int count) {
  std::vector<Text> titles;
  for (int item = 1; item <= count; ++item) titles.push_back("Item " + std::to_string(item));
  return MenuWithTitles(titles);
}

}  // namespace veltro::screen::testing
