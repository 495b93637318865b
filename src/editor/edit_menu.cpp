#include "editor/edit_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "editor/item_form.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "screen/colours.h"
#include "screen/draw_box.h"
#include "screen/layout.h"
#include "screen/list_window.h"
#include "screen/panels.h"
#include "screen/text_sets.h"
#include "store/item_edit.h"
#include "store/menu_file.h"

namespace veltro::editor {
namespace {

using platform::Platform;
using store::MenuModel;

constexpr std::string_view kCommandLetters = "ABCDabcd";
const Key kSubmenuKind = "M";
const Key kOrdinaryKind = " ";
const Text kNewItemMode = "A";
const Text kChangeMode = "C";

bool IsEscape(const Key& key) {
  return IsOrdinary(key, keys::kEscape);
}

bool IsCommandKey(const Key& key) {
  return key.size() == 1 && kCommandLetters.find(key.front()) != std::string_view::npos;
}

bool IsSubmenuAnswer(const Key& key) {
  return key == "M" || key == "m";
}

// Waits for ESC or a command letter; every other key, extended keys too, sounds the refusal
// tone and is discarded.
Key ReadCommandKey(Platform& platform) {
  for (;;) {
    Key key = platform.WaitKey();
    if (IsEscape(key) || IsCommandKey(key)) return key;
    platform.RefusalTone();
  }
}

// Shows the question in the Instructions panel and waits for the answer, with the colours of the
// edit area's boxes set back.
Key Ask(Platform& platform, screen::TextSet question) {
  screen::ShowInstructions(platform.screen(), question);
  platform.screen().SetColours(screen::kItemBoxColours);
  return platform.WaitKey();
}

// The new item's empty highlight bar and its blank help lines.
void ShowNewItem(Platform& platform, const MenuModel& model) {
  auto& display = platform.screen();
  display.SetColours(screen::kHighlightColours);
  display.Locate(model.cursorRow + screen::kListTopRow - 1, screen::kListColumn, false);
  display.Write(std::string(store::TitleWidth, ' '));
  screen::ShowInformation(display, model, model.cursorRow, model.scrollOffset);
  display.SetColours(screen::kItemBoxColours);
}

// A and B: the sub-menu prompt, the blank item after (A) or in place of (B) the highlighted
// one, and its form; a new sub-menu's file is seeded when anything was typed.
bool AddItem(Platform& platform, MenuModel& model, bool after) {
  const Key answer = Ask(platform, screen::SubmenuPromptText);
  if (IsEscape(answer)) return false;
  auto& display = platform.screen();
  if (after) {
    store::InsertItem(model, model.currentItem());
    screen::RedrawList(display, model, model.scrollOffset);
    screen::MoveDown(platform, model, model.cursorRow, model.scrollOffset, model.itemCount);
  } else {
    store::InsertItem(model, model.currentItem() - 1);
    screen::RedrawList(display, model, model.scrollOffset);
  }
  ShowNewItem(platform, model);
  Text& command = model.command(model.currentItem());
  if (!IsSubmenuAnswer(answer)) {
    screen::DrawLaidOutBox(display, screen::kCommandBox);
    screen::ShowInstructions(display, screen::FormText);
    EditItemForm(platform, model, answer, kNewItemMode);
    return true;
  }
  screen::DrawLaidOutBox(display, screen::kMenuBox);
  screen::ShowInstructions(display, screen::SubmenuFormText);
  command += store::SubmenuMarker;
  EditItemForm(platform, model, answer, kNewItemMode);
  if (model.menuChanged == "Y") store::SeedSubmenuFile(platform.files(), command);
  return true;
}

bool AddAfter(Platform& platform, MenuModel& model) {
  return AddItem(platform, model, true);
}

bool AddBefore(Platform& platform, MenuModel& model) {
  return AddItem(platform, model, false);
}

// C: the form on the highlighted item; a sub-menu item keeps its command.
bool ChangeItem(Platform& platform, MenuModel& model) {
  auto& display = platform.screen();
  if (store::IsSubmenuCommand(model.command(model.currentItem()))) {
    screen::ShowInstructions(display, screen::SubmenuFormText);
    EditItemForm(platform, model, kSubmenuKind, kChangeMode);
    return true;
  }
  screen::DrawLaidOutBox(display, screen::kCommandBox);
  screen::ShowInstructions(display, screen::FormText);
  EditItemForm(platform, model, kOrdinaryKind, kChangeMode);
  return true;
}

// D: refused for the only item; otherwise any key but ESC confirms. The window keeps its place;
// the highlight moves up only off a deleted last item.
bool DeleteCurrentItem(Platform& platform, MenuModel& model) {
  if (model.itemCount == 1) {
    screen::ShowInstructions(platform.screen(), screen::DeleteRefusedText);
    platform.WaitKey();
    return false;
  }
  if (IsEscape(Ask(platform, screen::DeleteConfirmText))) return false;
  store::DeleteItem(model, model.currentItem());
  if (model.currentItem() > model.itemCount) {
    screen::MoveUp(platform, model, model.cursorRow, model.scrollOffset);
  }
  model.menuChanged = "Y";
  screen::RedrawList(platform.screen(), model, model.scrollOffset);
  return true;
}

// A command runs to its end (true) or is cancelled or refused (false).
struct EditCommand {
  char letter;
  bool (*run)(Platform&, MenuModel&);
};

constexpr std::array kEditCommands = {
    EditCommand{'A', AddAfter},
    EditCommand{'B', AddBefore},
    EditCommand{'C', ChangeItem},
    EditCommand{'D', DeleteCurrentItem},
};

bool RunCommand(Platform& platform, MenuModel& model, char letter) {
  const char upper = UpperCaseAscii(letter);
  for (const auto& command : kEditCommands) {
    if (command.letter == upper) return command.run(platform, model);
  }
  return false;
}

}  // namespace

void EditMenu(Platform& platform, MenuModel& model) {
  const Key commandKey = ReadCommandKey(platform);
  if (IsEscape(commandKey)) return;
  model.menuChanged = "N";
  auto& display = platform.screen();
  display.SetPalette(screen::kPanelAttribute, screen::kPink);
  display.SetColours(screen::kItemBoxColours);
  if (!RunCommand(platform, model, commandKey.front())) return;
  // The menu file is rewritten only when a character was typed or an item deleted; a new
  // sub-menu's file was written before it.
  if (model.menuChanged == "Y") {
    store::SaveMenu(platform.files(), model, model.menuName);
  }
  screen::DrawLaidOutBox(display, screen::kEditAreaErase);
}

}  // namespace veltro::editor
