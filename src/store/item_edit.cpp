#include "store/item_edit.h"

#include <algorithm>
#include <string_view>

namespace veltro::store {
namespace {

constexpr std::string_view kBlank = " ";

// The slots behind the last item: empty, except the one a deletion freed.
void ResetSpareTitles(Menu& menu) {
  const auto count = static_cast<size_t>(menu.itemCount);
  menu.titles.resize(count);
  menu.titles.resize(std::max(count, static_cast<size_t>(ListRows)));
}

}  // namespace

// Items move as their handles (each text a small view or pointer), never as copies of their
// texts; titles, commands and help lines change together.
void InsertItem(Menu& menu, int afterIndex) {
  if (afterIndex < 0 || afterIndex > menu.itemCount) return;
  const auto at = static_cast<size_t>(afterIndex);
  const MenuText blank = MenuText::View(kBlank);
  menu.titles.resize(static_cast<size_t>(menu.itemCount));
  menu.titles.insert(menu.titles.begin() + static_cast<std::ptrdiff_t>(at), blank);
  menu.commands.insert(menu.commands.begin() + static_cast<std::ptrdiff_t>(at), blank);
  menu.helpLines.insert(menu.helpLines.begin() + static_cast<std::ptrdiff_t>(at),
                        HelpLines{blank, blank, blank, blank});
  ++menu.itemCount;
  ResetSpareTitles(menu);
}

void DeleteItem(Menu& menu, int index) {
  // A menu keeps at least one item.
  if (menu.itemCount < 2 || index < 1 || index > menu.itemCount) return;
  const auto at = static_cast<std::ptrdiff_t>(index - 1);
  menu.titles.erase(menu.titles.begin() + at);
  menu.commands.erase(menu.commands.begin() + at);
  menu.helpLines.erase(menu.helpLines.begin() + at);
  --menu.itemCount;
  ResetSpareTitles(menu);
  // The slot the deleted item freed shows as a blank title.
  if (menu.itemCount < ListRows)
    menu.titles[static_cast<size_t>(menu.itemCount)] = MenuText::View(kBlank);
}

}  // namespace veltro::store
