#include "shell/menu_shell.h"

#include <array>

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

namespace veltro::shell {
namespace {

using platform::Platform;
using store::MenuModel;

// The program's exit status after ESC and after a launch.
constexpr int kEndStatus = 0;

// What the main loop does after a key's action.
enum class Next { kBrowse, kEnd };

void ShowHelp(Platform& platform, MenuModel& model) {
  screen::ShowInformation(platform.screen(), model, model.cursorRow, model.scrollOffset);
}

Next Help(Platform& platform, MenuModel& model) {
  ShowHelp(platform, model);
  return Next::kBrowse;
}

Next Up(Platform& platform, MenuModel& model) {
  screen::MoveUp(platform, model, model.cursorRow, model.scrollOffset);
  return Next::kBrowse;
}

Next Down(Platform& platform, MenuModel& model) {
  screen::MoveDown(platform, model, model.cursorRow, model.scrollOffset, model.itemCount);
  return Next::kBrowse;
}

// F2: refused with the tone when this user may not change the menu file or another process is
// changing it; else the menu is brought up to date with its file before edit mode opens.
Next Edit(Platform& platform, MenuModel& model) {
  if (!editor::MayEdit(platform, model)) {
    platform.RefusalTone();
    return Next::kBrowse;
  }
  editor::ReloadChangedMenu(platform, model);
  auto& display = platform.screen();
  display.SetPalette(screen::kPanelAttribute, screen::kBrightCyan);
  screen::ShowInstructions(display, screen::EditKeysText);
  ShowHelp(platform, model);
  editor::EditMenu(platform, model);
  display.SetPalette(screen::kPanelAttribute, screen::kLightGrey);
  screen::ShowInstructions(display, screen::BrowseText);
  return Next::kBrowse;
}

Next Launch(Platform& platform, MenuModel& model) {
  const auto result = launcher::LaunchItem(platform, model);
  return result == launcher::LaunchResult::kLaunched ? Next::kEnd : Next::kBrowse;
}

// ESC: the screen is cleared in 7 on 0 and the launch batch deleted, so that the launcher loop
// around the program finds none and stops.
Next Quit(Platform& platform, MenuModel& model) {
  platform.screen().SetColours(screen::kFarewellColours);
  platform.screen().Clear();
  launcher::DeleteLaunchBatch(platform.files(), model.menuName, launcher::RunningBatch::kRefuse);
  return Next::kEnd;
}

struct KeyAction {
  bool extended;
  int code;
  Next (*action)(Platform&, MenuModel&);
};

constexpr std::array kKeyActions = {
    KeyAction{true, keys::kUp, Up},         KeyAction{true, keys::kDown, Down},
    KeyAction{true, keys::kF1, Help},       KeyAction{true, keys::kF2, Edit},
    KeyAction{false, keys::kEnter, Launch}, KeyAction{false, keys::kEscape, Quit},
};

bool Matches(const KeyAction& entry, const Key& key) {
  return entry.extended ? IsExtended(key, entry.code) : IsOrdinary(key, entry.code);
}

}  // namespace

void StartUp(Platform& platform, MenuModel& model, store::OpenedMenuFile& file) {
  auto& display = platform.screen();
  model.scrollOffset = 0;
  display.SetPalette(screen::kBackgroundAttribute, screen::kDarkBlue);
  display.SetPalette(screen::kPanelAttribute, screen::kLightGrey);
  display.SetColours(screen::kBackgroundColours);
  display.Clear();
  display.SetColours(screen::kItemBoxColours);
  store::ReadMenuFile(file, model);
  model.cursorRow = 1;
  screen::DrawLaidOutBox(display, screen::kItemBox);
  screen::RedrawList(display, model, model.scrollOffset);
  screen::ShowInstructions(display, screen::BrowseText);
}

int MainKeyLoop(Platform& platform, MenuModel& model) {
  BrowsingKeys browsingKeys;
  for (;;) {
    screen::DrawHighlightBar(platform.screen(), model);
    ShowHelp(platform, model);
    platform.screen().Locate(screen::kIdleCursor.row, screen::kIdleCursor.column, false);
    const Key key = browsingKeys.Next(platform, model);
    for (const auto& entry : kKeyActions) {
      if (Matches(entry, key) && entry.action(platform, model) == Next::kEnd) return kEndStatus;
    }
  }
}

}  // namespace veltro::shell
