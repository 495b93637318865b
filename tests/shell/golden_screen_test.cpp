#include "support/golden_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/stop.h"
#include "shell/menu_shell.h"
#include "store/menu_file.h"
#include "support/key_script.h"
#include "support/menu_text_printer.h"
#include "support/scripted_platform.h"

namespace veltro::shell {
namespace {

using testing::kDownKey;
using testing::kEscKey;
using testing::kF2Key;
using testing::kUpKey;
using testing::MatchesGoldenScreen;
using testing::ScriptedPlatform;

struct Item {
  Text title;
  std::vector<Text> help;
};

// The bytes of a menu file holding `items`, each with the command "CMD".
std::string MenuFileOf(const std::vector<Item>& items) {
  std::string bytes = " " + std::to_string(items.size()) + "\r\n";
  for (const Item& item : items) {
    bytes += item.title + "\r\nCMD\r\n";
    for (const Text& line : item.help) bytes += line + "\r\n";
  }
  return bytes;
}

// Items "Item 1" to "Item n", each with one help line "Help for item k".
std::vector<Item> NumberedItems(int count) {
  std::vector<Item> items;
  for (int k = 1; k <= count; ++k) {
    items.push_back(
        {"Item " + std::to_string(k), {"Help for item " + std::to_string(k), "", "", ""}});
  }
  return items;
}

const std::vector<Item> kOneItem = {
    {"Word Processor",
     {"Starts the word processor.", "Your letters are kept in C:\\LETTERS.", "", ""}},
};

const std::vector<Item> kThreeItems = {
    {"Word Processor",
     {"!!Save your work before you leave it.", "Starts the word processor.", "!!",
      " !!Not an alert: the marks do not lead."}},
    {"Spreadsheet", {"Sums and tables.", "!", "", ""}},
    {"Games", {"!!Ask first.", "", "", ""}},
};

std::vector<Item> FifteenItems() {
  auto items = NumberedItems(15);
  items[0] = {"Accounts: the whole ledger of this year.",
              {std::string("0123456789") + "0123456789" + "0123456789" + "0123456789" +
                   "0123456789" + "0123456789" + "0123456789" + "0123456789",
               "The line above has eighty characters; seventy-five show.", "", ""}};
  return items;
}

std::vector<Item> SixteenItems() {
  auto items = NumberedItems(16);
  items[0].title = "This title has forty-one characters: 41.X";
  items[1].title = "Tab\tinside";
  return items;
}

std::vector<Item> TwentyItems() {
  auto items = NumberedItems(20);
  items[19].help = {"!!The last item.", "Help for item 20", "", ""};
  return items;
}

std::vector<Key> Repeated(const Key& key, int times) {
  return std::vector<Key>(static_cast<size_t>(times), key);
}

class GoldenScreenTest : public ::testing::Test {
 protected:
  // Starts the menu MAIN on `items` and runs the main loop over `keys`, until it waits for
  // the key after them: the screen is then what the user sees.
  void Run(const std::vector<Item>& items, const std::vector<Key>& keys) {
    platform_.WriteFile("MAIN.mnu", MenuFileOf(items));
    model_.menuName = "MAIN";
    auto file = store::OpenMenuFile(platform_.files(), model_.menuName);
    StartUp(platform_, model_, file);
    Continue(keys);
  }

  void Continue(const std::vector<Key>& keys) {
    platform_.AddKeys(keys);
    EXPECT_THROW(static_cast<void>(MainKeyLoop(platform_, model_)), testing::ScriptExhausted);
  }

  const platform::TextScreen& screen() { return platform_.screen(); }

  ScriptedPlatform platform_;
  store::MenuModel model_;
};

TEST_F(GoldenScreenTest, OneItemAfterStartUp) {
  Run(kOneItem, {});
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "one_item_startup.screen"));
}

TEST_F(GoldenScreenTest, ThreeItemsWithAlertAndOrdinaryHelpLinesMixed) {
  Run(kThreeItems, {});
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "three_items_startup.screen"));
  Continue({kDownKey});
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "three_items_down.screen"));
}

TEST_F(GoldenScreenTest, FifteenItemsFillTheWindowAndNeverScroll) {
  Run(FifteenItems(), {});
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "fifteen_items_startup.screen"));
  Continue(Repeated(kDownKey, 16));
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "fifteen_items_at_the_end.screen"));
  EXPECT_EQ(platform_.Count("bell"), 2);
}

TEST_F(GoldenScreenTest, SixteenItemsShowTheFirstFifteenTitlesCutToForty) {
  Run(SixteenItems(), {});
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "sixteen_items_startup.screen"));
}

TEST_F(GoldenScreenTest, TwentyItemsScrolledToTheEndAndBack) {
  Run(TwentyItems(), {});
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "twenty_items_startup.screen"));
  Continue(Repeated(kDownKey, 21));
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "twenty_items_at_the_end.screen"));
  EXPECT_EQ(platform_.Count("bell"), 2);
  Continue(Repeated(kUpKey, 15));
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "twenty_items_back_to_row_one.screen"));
  Continue(Repeated(kUpKey, 6));
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "twenty_items_startup.screen"));
  EXPECT_EQ(platform_.Count("bell"), 4);
}

TEST_F(GoldenScreenTest, TheDemoMenuAfterStartUp) {
  std::ifstream demo(std::string(VELTRO_EXAMPLES_DIR) + "/MAIN.mnu", std::ios::binary);
  ASSERT_TRUE(demo) << "the demo menu file is missing";
  platform_.WriteFile("MAIN.mnu", std::string(std::istreambuf_iterator<char>(demo), {}));
  model_.menuName = "MAIN";
  auto file = store::OpenMenuFile(platform_.files(), model_.menuName);
  StartUp(platform_, model_, file);
  Continue({});
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "demo_menu_startup.screen"));
}

// Edit mode as the user sees it: the panel's colour and text at each step, the boxes of the
// form, and the edit area drawn over when edit mode returns.
TEST_F(GoldenScreenTest, F2ListsTheEditKeysAndRedrawsTheHelpOfTheHighlightedItem) {
  Run(kThreeItems, {kDownKey, kF2Key});
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "three_items_edit_keys.screen"));
}

TEST_F(GoldenScreenTest, AddingAnOrdinaryItemOpensTheCommandBoxOnABlankHighlightedRow) {
  Run(kThreeItems, {kDownKey, kF2Key, OrdinaryKey('a'), OrdinaryKey('x')});
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "three_items_add_form.screen"));
}

TEST_F(GoldenScreenTest, AddingASubmenuItemOpensTheMenuBox) {
  Run(kThreeItems, {kDownKey, kF2Key, OrdinaryKey('a'), OrdinaryKey('m')});
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "three_items_submenu_form.screen"));
}

TEST_F(GoldenScreenTest, AfterTheFormTheBrowsingScreenComesBackWithTheEditAreaErased) {
  Run(kThreeItems,
      {kDownKey, kF2Key, OrdinaryKey('a'), OrdinaryKey('x'), OrdinaryKey('N'), kEscKey});
  EXPECT_TRUE(MatchesGoldenScreen(screen(), "three_items_after_add.screen"));
}

// The comparison itself: a screen that differs must be reported where it differs.

class GoldenScreenComparisonTest : public GoldenScreenTest {
 protected:
  void SetUp() override { Run(kThreeItems, {}); }
  platform::TextScreen& display() { return platform_.screen(); }
};

TEST_F(GoldenScreenComparisonTest, AChangedCharacterIsReportedByRowAndColumn) {
  display().SetColours({0, 7});
  display().Locate(4, 3, false);
  display().Write("X");
  const auto golden = testing::LoadGoldenScreen("three_items_startup.screen");
  const std::string report = testing::GoldenScreenDifferences(golden, screen());
  EXPECT_NE(report.find("row 4 characters"), std::string::npos) << report;
  EXPECT_NE(report.find("row 4, column 3: expected 'G' in 0 on 7, actual 'X'"), std::string::npos)
      << report;
  EXPECT_EQ(report.find("attributes"), std::string::npos) << report;
}

TEST_F(GoldenScreenComparisonTest, AChangedColourIsReportedWithBothPairs) {
  display().SetColours({7, 4});
  display().Locate(21, 76, false);
  display().Write(" ");
  const auto golden = testing::LoadGoldenScreen("three_items_startup.screen");
  const std::string report = testing::GoldenScreenDifferences(golden, screen());
  EXPECT_NE(report.find("row 21 attributes"), std::string::npos) << report;
  EXPECT_NE(
      report.find("row 21, column 76: expected ' ' in 0 on 3, actual ' ' (code 32) in 7 on 4"),
      std::string::npos)
      << report;
}

TEST_F(GoldenScreenComparisonTest, APaletteEntryAndTheCursorAreCompared) {
  display().SetPalette(6, 27);
  display().Locate(5, 5, true);
  const auto golden = testing::LoadGoldenScreen("three_items_startup.screen");
  const std::string report = testing::GoldenScreenDifferences(golden, screen());
  EXPECT_NE(report.find("palette entry 6: expected 7, actual 27"), std::string::npos) << report;
  EXPECT_NE(report.find("cursor: expected 24 1 hidden, actual 5 5 visible"), std::string::npos)
      << report;
}

TEST_F(GoldenScreenComparisonTest, ABlankScreenDiffersInManyCellsAndTheListIsCut) {
  display().SetColours({7, 1});
  display().Clear();
  const auto golden = testing::LoadGoldenScreen("three_items_startup.screen");
  const std::string report = testing::GoldenScreenDifferences(golden, screen());
  EXPECT_NE(report.find("more differing cells"), std::string::npos) << report;
}

TEST(GoldenScreenFormatTest, MalformedFilesAreRefusedWithTheirLine) {
  const std::string header = "legend a = 7 on 1\ncharacters\n";
  const std::string blankRow = "|" + std::string(80, ' ') + "|\n";
  const std::string shortRow = "|" + std::string(79, ' ') + "|\n";
  std::string rows;
  for (int row = 1; row <= 25; ++row) rows += blankRow;
  std::string letters;
  for (int row = 1; row <= 25; ++row) letters += "|" + std::string(80, 'a') + "|\n";

  EXPECT_NO_THROW(testing::ParseGoldenScreen(header + rows + "attributes\n" + letters));
  EXPECT_THROW(testing::ParseGoldenScreen(header + shortRow + rows), std::runtime_error);
  EXPECT_THROW(testing::ParseGoldenScreen(header + rows + "attributes\n" + rows),
               std::runtime_error);
  EXPECT_THROW(testing::ParseGoldenScreen(header + rows), std::runtime_error);
  EXPECT_THROW(testing::ParseGoldenScreen("legend a = 7 of 1\n"), std::runtime_error);
}

}  // namespace
}  // namespace veltro::shell
