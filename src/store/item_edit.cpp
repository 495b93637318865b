#include "store/item_edit.h"

#include <string_view>

namespace veltro::store {
namespace {

constexpr std::string_view kBlank = " ";

}  // namespace

// Items move as their index entries (an offset and six lengths, or a key), never as copies of
// their texts; titles, commands and help lines move together.
void InsertItem(Menu& menu, int afterIndex) {
  if (afterIndex < 0 || afterIndex > menu.itemCount()) return;
  menu.InsertItem(afterIndex + 1, kBlank);
  menu.setSpareTitles(SpareTitles::kEmpty);
}

void DeleteItem(Menu& menu, int index) {
  // A menu keeps at least one item.
  if (menu.itemCount() < 2 || index < 1 || index > menu.itemCount()) return;
  menu.EraseItem(index);
  // The slot the deleted item freed shows as a blank title.
  menu.setSpareTitles(SpareTitles::kBlankThenEmpty);
}

}  // namespace veltro::store
