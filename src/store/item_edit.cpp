#include "store/item_edit.h"

#include <algorithm>
#include <string_view>

namespace veltro::store {
namespace {

constexpr std::string_view kBlank = " ";

// The slots behind the last item: empty, except the one a deletion freed.
void ResetSpareTitles(MenuModel& model) {
  const auto count = static_cast<size_t>(model.itemCount);
  model.titles.resize(count);
  model.titles.resize(std::max(count, static_cast<size_t>(ListRows)));
}

}  // namespace

// Items move as their handles (each text a small view or pointer), never as copies of their
// texts; titles, commands and help lines change together.
void InsertItem(MenuModel& model, int afterIndex) {
  if (afterIndex < 0 || afterIndex > model.itemCount) return;
  const auto at = static_cast<size_t>(afterIndex);
  const MenuText blank = MenuText::View(kBlank);
  model.titles.resize(static_cast<size_t>(model.itemCount));
  model.titles.insert(model.titles.begin() + static_cast<std::ptrdiff_t>(at), blank);
  model.commands.insert(model.commands.begin() + static_cast<std::ptrdiff_t>(at), blank);
  model.helpLines.insert(model.helpLines.begin() + static_cast<std::ptrdiff_t>(at),
                         HelpLines{blank, blank, blank, blank});
  ++model.itemCount;
  ResetSpareTitles(model);
}

void DeleteItem(MenuModel& model, int index) {
  // A menu keeps at least one item.
  if (model.itemCount < 2 || index < 1 || index > model.itemCount) return;
  const auto at = static_cast<std::ptrdiff_t>(index - 1);
  model.titles.erase(model.titles.begin() + at);
  model.commands.erase(model.commands.begin() + at);
  model.helpLines.erase(model.helpLines.begin() + at);
  --model.itemCount;
  ResetSpareTitles(model);
  // The slot the deleted item freed shows as a blank title.
  if (model.itemCount < ListRows)
    model.titles[static_cast<size_t>(model.itemCount)] = MenuText::View(kBlank);
}

}  // namespace veltro::store
