#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_screen.h"
#include "screen/colours.h"
#include "screen/draw_box.h"
#include "screen/layout.h"
#include "screen/list_window.h"
#include "screen/panels.h"
#include "screen/text_sets.h"
#include "shell/menu_shell.h"
#include "store/menu_file.h"
#include "support/key_script.h"
#include "support/memory_files.h"
#include "support/scripted_platform.h"

namespace veltro::shell {
namespace {

using platform::TextScreen;

// Twenty items, so that the list scrolls; their help lines differ in length and some are alert
// lines, so that a line drawn over a longer one must blank what it leaves.
std::string ScrollingMenu() {
  constexpr int kItems = 20;
  std::string menu = std::to_string(kItems) + "\r\n";
  for (int item = 1; item <= kItems; ++item) {
    menu += "Item " + std::to_string(item) + "\r\necho " + std::to_string(item) + "\r\n";
    for (int line = 1; line <= store::HelpLinesPerItem; ++line) {
      const std::string start = (item + line) % 3 == 0 ? "!!alert " : "help ";
      menu +=
          start +
          std::string(static_cast<size_t>(item * line % 70), static_cast<char>('a' + item % 26)) +
          "\r\n";
    }
  }
  return menu;
}

// The browsing screen drawn from nothing for the highlight the main loop waits with.
TextScreen DrawnFromNothing(const store::Menu& menu, browse::BrowseState highlight) {
  TextScreen screen;
  screen.SetPalette(screen::kBackgroundAttribute, screen::kDarkBlue);
  screen.SetPalette(screen::kPanelAttribute, screen::kLightGrey);
  screen.SetColours(screen::kBackgroundColours);
  screen.Clear();
  screen::DrawLaidOutBox(screen, screen::kItemBox);
  screen::RedrawList(screen, menu, highlight.scrollOffset);
  screen::ShowInstructions(screen, screen::BrowseText);
  screen::DrawHighlightBar(screen, menu, highlight.cursorRow, highlight.scrollOffset);
  screen::ShowInformation(screen, menu, highlight.cursorRow, highlight.scrollOffset);
  return screen;
}

// However the keys came, the screen the main loop waits with holds exactly what drawing it from
// nothing gives: drawing only what a key changes leaves nothing behind.
TEST(KeyRedraw, TheScreenAfterKeysIsTheScreenDrawnFromNothing) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
  };
  using testing::kDownKey;
  using testing::kF1Key;
  using testing::kUpKey;
  const std::vector<Key> pastTheWindow(screen::ListRows + 2, kDownKey);
  std::vector<Key> downAndBack = pastTheWindow;
  downAndBack.insert(downAndBack.end(), screen::ListRows + 1, kUpKey);
  const Case cases[] = {
      {"no key", {}},
      {"a Down", {kDownKey}},
      {"Down, Down, Up", {kDownKey, kDownKey, kUpKey}},
      {"Up at the top", {kUpKey}},
      {"F1 after a Down", {kDownKey, kF1Key}},
      {"Downs that scroll the list", pastTheWindow},
      {"Downs that scroll, Ups that scroll back", downAndBack},
  };
  for (const auto& [what, keys] : cases) {
    testing::ScriptedPlatform platform(keys);
    testing::MemoryFiles files;
    files.Replace("MAIN.mnu", ScrollingMenu());
    store::Menu menu;
    menu.menuName = "MAIN";
    auto file = store::OpenMenuFile(files, menu.menuName);
    browse::BrowseState highlight = StartUp(platform, menu, file);
    EXPECT_THROW(static_cast<void>(MainKeyLoop(platform, files, menu, highlight)),
                 testing::ScriptExhausted)
        << what;
    const TextScreen expected = DrawnFromNothing(menu, highlight);
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      for (int column = 1; column <= platform::kScreenColumns; ++column) {
        ASSERT_EQ(platform.screen().cell(row, column), expected.cell(row, column))
            << what << ": row " << row << ", column " << column;
      }
    }
    EXPECT_EQ(platform.screen().paletteEntries(), expected.paletteEntries()) << what;
  }
}

}  // namespace
}  // namespace veltro::shell
