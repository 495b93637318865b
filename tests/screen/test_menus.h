#pragma once

#include <string>
#include <vector>

#include "platform/text_screen.h"
#include "screen/layout.h"
#include "store/menu.h"

namespace veltro::screen::testing {

// A menu as the reader leaves it: `titles` in the first slots, a single blank in every slot
// after them up to ListRows, four help lines per item.
inline store::Menu MenuWithTitles(const std::vector<Text>& titles) {
  store::Menu menu;
  for (const Text& title : titles) menu.AppendItem({title, "CMD", {"", "", "", ""}});
  return menu;
}

// Gives item `item` these help lines.
inline void SetHelpLines(store::Menu& menu, int item, const store::HelpLines& lines) {
  for (int line = 1; line <= store::HelpLinesPerItem; ++line) {
    menu.editHelpLine(item, line) = lines[static_cast<size_t>(line - 1)];
  }
}

// A menu of `count` items titled "Item 1", "Item 2", ...
inline store::Menu NumberedMenu(int count) {
  std::vector<Text> titles;
  for (int item = 1; item <= count; ++item) titles.push_back("Item " + std::to_string(item));
  return MenuWithTitles(titles);
}

// The 40 characters of a list row, columns 3 to 42.
inline std::string ListRowText(const platform::TextScreen& screen, int windowRow) {
  return screen.RowText(windowRow + 1).substr(2, 40);
}

// A title as a list row shows it: cut or filled with blanks to 40 characters.
inline std::string Padded(const std::string& title) {
  std::string row = title.substr(0, 40);
  row.resize(40, ' ');
  return row;
}

}  // namespace veltro::screen::testing
