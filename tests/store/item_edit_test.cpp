#include "store/item_edit.h"
#include "support/menu_items.h"
#include "support/menu_text_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltro::store {
namespace {

// A menu as the reader leaves it: item "X" has command "X-cmd" and help lines "X-1" to "X-4";
// every spare title slot holds a blank.
Menu MenuOf(const std::vector<Text>& names) {
  Menu model;
  for (const Text& name : names) {
    model.AppendItem({name, name + "-cmd", {name + "-1", name + "-2", name + "-3", name + "-4"}});
  }
  return model;
}

std::vector<Text> Numbered(int count) {
  std::vector<Text> names;
  for (int item = 1; item <= count; ++item) names.push_back("I" + std::to_string(item));
  return names;
}

// Every item of `model` is, in order, the item of MenuOf named in `expected`; "" stands for a
// blank item (" " everywhere).
void ExpectItems(const Menu& model, const std::vector<Text>& expected) {
  ASSERT_EQ(model.itemCount(), static_cast<int>(expected.size()));
  for (int item = 1; item <= model.itemCount(); ++item) {
    const Text& name = expected[static_cast<size_t>(item - 1)];
    SCOPED_TRACE("item " + std::to_string(item));
    if (name.empty()) {
      EXPECT_EQ(model.title(item), " ");
      EXPECT_EQ(model.command(item), " ");
      EXPECT_EQ(model.textsOf(item).helpLines, (HelpLines{" ", " ", " ", " "}));
    } else {
      EXPECT_EQ(model.title(item), name);
      EXPECT_EQ(model.command(item), name + "-cmd");
      EXPECT_EQ(model.textsOf(item).helpLines,
                (HelpLines{name + "-1", name + "-2", name + "-3", name + "-4"}));
    }
  }
}

// The spare title slots behind the items, in order.
std::vector<Text> SpareTitles(const Menu& model) {
  return testing::SpareTitlesOf(model);
}

struct ItemEditCase {
  const char* name;
  std::vector<Text> before;
  bool insert;  // InsertItem(argument), else DeleteItem(argument)
  // An insert takes the number of the item it goes behind, 0 for the front; a delete takes the
  // item's own number, counted from 1.
  int argument;
  std::vector<Text> after;
  std::vector<Text> spareTitles;
};

void PrintTo(const ItemEditCase& editCase, std::ostream* out) {
  *out << editCase.name;
}

class ItemEditTest : public ::testing::TestWithParam<ItemEditCase> {};

TEST_P(ItemEditTest, MovesWholeItemsAndRebuildsTheSpareTitleSlots) {
  const auto& editCase = GetParam();
  Menu model = MenuOf(editCase.before);
  if (editCase.insert) {
    InsertItem(model, editCase.argument);
  } else {
    DeleteItem(model, editCase.argument);
  }
  ExpectItems(model, editCase.after);
  EXPECT_EQ(SpareTitles(model), editCase.spareTitles);
}

std::vector<Text> Empties(int count) {
  return std::vector<Text>(static_cast<size_t>(count), "");
}

// `count` must be at least 1, since front() on an empty vector is undefined.
std::vector<Text> BlankThenEmpties(int count) {
  std::vector<Text> slots = Empties(count);
  slots.front() = " ";
  return slots;
}

// `at` counts from 0 and may equal the size, which appends. The vector comes by value, so the
// caller's list stays as it was.
std::vector<Text> With(std::vector<Text> names, size_t at, const Text& name) {
  names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), name);
  return names;
}

std::vector<Text> Without(std::vector<Text> names, size_t at) {
  names.erase(names.begin() + static_cast<std::ptrdiff_t>(at));
  return names;
}

// Three cases expect no change: deleting the only item, deleting item 3 of 2 and inserting behind
// item 3 of 2. Around 15 items the spare slots run out: deleting from 15 leaves 14 items and a
// single blank slot, deleting from 16 leaves no spare slot.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemEditTest,
    ::testing::Values(
        ItemEditCase{"insert first", {"A", "B", "C"}, true, 0, {"", "A", "B", "C"}, Empties(11)},
        ItemEditCase{
            "insert after the first", {"A", "B", "C"}, true, 1, {"A", "", "B", "C"}, Empties(11)},
        ItemEditCase{"append", {"A", "B", "C"}, true, 3, {"A", "B", "C", ""}, Empties(11)},
        ItemEditCase{"insert into one item", {"A"}, true, 1, {"A", ""}, Empties(13)},
        ItemEditCase{"insert into 14 items", Numbered(14), true, 7, With(Numbered(14), 7, ""), {}},
        ItemEditCase{
            "insert into 15 items", Numbered(15), true, 15, With(Numbered(15), 15, ""), {}},
        ItemEditCase{"insert into 20 items", Numbered(20), true, 0, With(Numbered(20), 0, ""), {}},
        ItemEditCase{
            "delete the first", {"A", "B", "C"}, false, 1, {"B", "C"}, BlankThenEmpties(13)},
        ItemEditCase{
            "delete the middle", {"A", "B", "C"}, false, 2, {"A", "C"}, BlankThenEmpties(13)},
        ItemEditCase{
            "delete the last", {"A", "B", "C"}, false, 3, {"A", "B"}, BlankThenEmpties(13)},
        ItemEditCase{"delete from 4 items",
                     {"A", "B", "C", "D"},
                     false,
                     2,
                     {"A", "C", "D"},
                     BlankThenEmpties(12)},
        ItemEditCase{"delete from 5 items", Numbered(5), false, 5, Numbered(4),
                     BlankThenEmpties(11)},
        ItemEditCase{"delete from 2 items", {"A", "B"}, false, 1, {"B"}, BlankThenEmpties(14)},
        ItemEditCase{"delete from 15 items", Numbered(15), false, 15, Numbered(14), {" "}},
        ItemEditCase{"delete from 16 items", Numbered(16), false, 16, Numbered(15), {}},
        ItemEditCase{"delete from 17 items", Numbered(17), false, 1, Without(Numbered(17), 0), {}},
        ItemEditCase{"delete the only item", {"A"}, false, 1, {"A"}, std::vector<Text>(14, " ")},
        ItemEditCase{
            "delete past the end", {"A", "B"}, false, 3, {"A", "B"}, std::vector<Text>(13, " ")},
        ItemEditCase{
            "insert past the end", {"A", "B"}, true, 3, {"A", "B"}, std::vector<Text>(13, " ")}));

TEST(ItemEditSequenceTest, InsertedItemIsBlankAndLeavesTheOthersIntactAfterLaterEdits) {
  Menu model = MenuOf({"A", "B", "C"});
  InsertItem(model, 1);
  model.editTitle(2) = "NEW";
  InsertItem(model, 4);
  DeleteItem(model, 1);
  ASSERT_EQ(model.itemCount(), 4);
  EXPECT_EQ(model.title(1), "NEW");
  EXPECT_EQ(model.title(2), "B");
  EXPECT_EQ(model.helpLine(3, 4), "C-4");
  EXPECT_EQ(model.command(4), " ");
  EXPECT_EQ(SpareTitles(model), BlankThenEmpties(11));
}

}  // namespace
}  // namespace veltro::store
