#include "store/item_edit.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace veltro::store {
namespace {

// One item: its title, its command and its four help lines, moved as a whole.
struct Item {
  Text title;
  Text command;
  HelpLines helpLines;
};

Item BlankItem() {
  return {" ", " ", {" ", " ", " ", " "}};
}

Item TakeItem(MenuModel& model, int index) {
  return {std::move(model.title(index)), std::move(model.command(index)),
          std::move(model.helpLines.at(static_cast<size_t>(index - 1)))};
}

// Makes the three arrays anew for the items held in `items` (item 1 first): commands, then
// titles with max(n, ListRows) slots, then help lines. Spare title slots are empty.
void RebuildArrays(MenuModel& model, std::vector<Item>& items) {
  const size_t count = items.size();
  model.commands.assign(count, Text());
  model.titles.assign(std::max(count, static_cast<size_t>(ListRows)), Text());
  model.helpLines.assign(count, HelpLines());
  for (size_t slot = 0; slot < count; ++slot) {
    model.titles[slot] = std::move(items[slot].title);
    model.commands[slot] = std::move(items[slot].command);
    model.helpLines[slot] = std::move(items[slot].helpLines);
  }
}

}  // namespace

void InsertItem(MenuModel& model, int afterIndex) {
  const int oldCount = model.itemCount;
  if (afterIndex < 0 || afterIndex > oldCount) return;
  ++model.itemCount;
  std::vector<Item> items;
  items.reserve(static_cast<size_t>(model.itemCount));
  for (int index = 1; index <= afterIndex; ++index) items.push_back(TakeItem(model, index));
  items.push_back(BlankItem());
  for (int index = afterIndex + 1; index <= oldCount; ++index) {
    items.push_back(TakeItem(model, index));
  }
  RebuildArrays(model, items);
}

void DeleteItem(MenuModel& model, int index) {
  const int oldCount = model.itemCount;
  // A menu keeps at least one item.
  if (oldCount < 2 || index < 1 || index > oldCount) return;
  --model.itemCount;
  std::vector<Item> items;
  items.reserve(static_cast<size_t>(model.itemCount));
  for (int kept = 1; kept <= oldCount; ++kept) {
    if (kept != index) items.push_back(TakeItem(model, kept));
  }
  RebuildArrays(model, items);
  // The slot the deleted item freed shows as a blank title.
  if (model.itemCount < ListRows) model.title(model.itemCount + 1) = " ";
}

}  // namespace veltro::store
