#include "shell/menu_shell.h"

#include <array>
#include <utility>

#include "browse/move_highlight.h"
#include "editor/edit_menu.h"
#include "editor/shared_menu.h"
#include "launcher/batch_files.h"
#include "launcher/launch_item.h"
#include "platform/keys.h"
#include "screen/colours.h"
#include "screen/draw_box.h"
#include "screen/layout.h"
#include "screen/list_window.h"
#include "screen/panels.h"
#include "screen/text_sets.h"
#include "shell/browsing_keys.h"
#include "store/menu_file.h"

namespace veltro::shell {
namespace {

using browse::BrowseState;
using platform::Console;
using platform::Files;
using store::Menu;

// The program's exit status after ESC and after a launch.
constexpr int kEndStatus = 0;

// What the main loop does after a key's action; after kRefused the Instructions panel holds a
// note, which the next key takes away.
enum class Next { kBrowse, kRefused, kEnd };

void ShowHelp(Console& platform, const Menu& menu, BrowseState highlight) {
  screen::ShowInformation(platform.screen(), menu, highlight.cursorRow, highlight.scrollOffset);
}

Next Help(Console& platform, const Files&, Menu& menu, BrowseState& highlight) {
  ShowHelp(platform, menu, highlight);
  return Next::kBrowse;
}

Next Up(Console& platform, const Files&, Menu& menu, BrowseState& highlight) {
  highlight = browse::MoveUp(platform, menu, highlight);
  return Next::kBrowse;
}

Next Down(Console& platform, const Files&, Menu& menu, BrowseState& highlight) {
  highlight = browse::MoveDown(platform, menu, highlight);
  return Next::kBrowse;
}

// F2: refused with the tone when this user may not change the menu file, another process is
// changing it or it is gone, and the Instructions panel says which (a gone file until a key is
// read, the others until the next key); else the menu is brought up to date with its file
// before edit mode opens.
Next Edit(Console& platform, const Files& files, Menu& menu, BrowseState& highlight) {
  auto& display = platform.screen();
  if (!editor::MayEdit(files, menu)) {
    platform.RefusalTone();
    const Text fileName = store::MenuFileName(menu.menuName);
    if (!files.Exists(fileName)) {
      editor::ShowMenuFileGone(platform);
      return Next::kBrowse;
    }
    screen::ShowInstructionNote(
        display, files.MayReplace(fileName) ? screen::BusyMenuNote : screen::ReadOnlyMenuNote);
    return Next::kRefused;
  }
  editor::ReloadChangedMenu(display, files, menu, highlight);
  display.SetPalette(screen::kPanelAttribute, screen::kBrightCyan);
  screen::ShowInstructions(display, screen::EditKeysText);
  ShowHelp(platform, menu, highlight);
  editor::EditMenu(platform, files, menu, highlight);
  display.SetPalette(screen::kPanelAttribute, screen::kLightGrey);
  screen::ShowInstructions(display, screen::BrowseText);
  return Next::kBrowse;
}

Next Launch(Console& platform, const Files& files, Menu& menu, BrowseState& highlight) {
  const auto result = launcher::LaunchItem(platform, files, menu, highlight.currentItem());
  return result == launcher::LaunchResult::kLaunched ? Next::kEnd : Next::kBrowse;
}

// ESC: the screen is cleared in 7 on 0 and the launch batch deleted, so that the launcher loop
// around the program finds none and stops.
Next Quit(Console& platform, const Files& files, Menu& menu, BrowseState&) {
  platform.screen().SetColours(screen::kFarewellColours);
  platform.screen().Clear();
  launcher::DeleteLaunchBatch(files, menu.menuName, launcher::RunningBatch::kRefuse);
  return Next::kEnd;
}

struct KeyAction {
  Key key;
  Next (*action)(Console&, const Files&, Menu&, BrowseState&);
};

constexpr std::array kKeyActions = {
    KeyAction{keys::kUp, Up},   KeyAction{keys::kDown, Down},    KeyAction{keys::kF1, Help},
    KeyAction{keys::kF2, Edit}, KeyAction{keys::kEnter, Launch}, KeyAction{keys::kEscape, Quit},
};

}  // namespace

BrowseState StartUp(Console& platform, Menu& menu, store::OpenedMenuFile& file) {
  auto& display = platform.screen();
  display.SetPalette(screen::kBackgroundAttribute, screen::kDarkBlue);
  display.SetPalette(screen::kPanelAttribute, screen::kLightGrey);
  display.SetColours(screen::kBackgroundColours);
  display.Clear();
  display.SetColours(screen::kItemBoxColours);
  store::ReadMenuFile(file, menu);
  screen::DrawLaidOutBox(display, screen::kItemBox);
  const BrowseState highlight;
  screen::RedrawList(display, menu, highlight.scrollOffset);
  screen::ShowInstructions(display, screen::BrowseText);
  return highlight;
}

int MainKeyLoop(Console& platform, const Files& files, Menu& menu, BrowseState& highlight) {
  BrowsingKeys browsingKeys;
  bool noteShown = false;
  for (;;) {
    screen::DrawHighlightBar(platform.screen(), menu, highlight.cursorRow, highlight.scrollOffset);
    ShowHelp(platform, menu, highlight);
    platform.screen().Locate(screen::kIdleCursor.row, screen::kIdleCursor.column, false);
    const screen::Position barStart = screen::HighlightBarStart(highlight.cursorRow);
    platform.RestHiddenCursor(barStart.row, barStart.column);
    const Key key = browsingKeys.Next(platform, menu, highlight);
    if (std::exchange(noteShown, false)) {
      screen::RemoveInstructionNote(platform.screen(), screen::BrowseText);
    }
    for (const auto& entry : kKeyActions) {
      if (entry.key != key) continue;
      const Next next = entry.action(platform, files, menu, highlight);
      if (next == Next::kEnd) return kEndStatus;
      noteShown = next == Next::kRefused;
    }
  }
}

}  // namespace veltro::shell
