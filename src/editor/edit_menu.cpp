#include "editor/edit_menu.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "editor/item_form.h"
#include "editor/shared_menu.h"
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

// How a command ran to its end: with or without a change, and with the command of a new
// sub-menu item whose menu file is to be seeded before the save.
struct CommandDone {
  MenuChange change;
  std::optional<Text> newSubmenu;
};
// Cancelled or refused (nullopt), or run to its end.
using CommandEnd = std::optional<CommandDone>;

bool IsEscape(const Key& key) {
  return IsOrdinary(key, keys::kEscape);
}

bool IsCommandKey(const Key& key) {
  return key.size() == 1 && kCommandLetters.find(key.front()) != std::string_view::npos;
}

// The command key and, for a command letter, the lock of the menu file, which the command holds
// to the end of its save.
struct CommandStart {
  Key key;
  std::optional<platform::FileLock> lock;
};

// Waits for ESC or a command letter whose lock can be taken; every other key, extended keys
// too, and a letter while another process holds the lock, sounds the refusal tone and is
// discarded.
CommandStart ReadCommandKey(Platform& platform, const MenuModel& model) {
  for (;;) {
    Key key = platform.WaitKey();
    if (IsEscape(key)) return {std::move(key), std::nullopt};
    if (IsCommandKey(key)) {
      if (auto lock = LockMenuFile(platform, model)) return {std::move(key), std::move(lock)};
    }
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
// one, and its form.
CommandEnd AddItem(Platform& platform, MenuModel& model, FormMode mode) {
  const Key answer = Ask(platform, screen::SubmenuPromptText);
  if (IsEscape(answer)) return std::nullopt;
  auto& display = platform.screen();
  if (mode == FormMode::kAddAfter) {
    store::InsertItem(model, model.currentItem());
    screen::RedrawList(display, model, model.scrollOffset);
    screen::MoveDown(platform, model, model.cursorRow, model.scrollOffset, model.itemCount);
  } else {
    store::InsertItem(model, model.currentItem() - 1);
    screen::RedrawList(display, model, model.scrollOffset);
  }
  ShowNewItem(platform, model);
  Text& command = model.command(model.currentItem());
  const ItemKind kind = KindOfAnswer(answer);
  if (kind == ItemKind::kProgram) {
    screen::DrawLaidOutBox(display, screen::kCommandBox);
    screen::ShowInstructions(display, screen::FormText);
    return CommandDone{EditItemForm(platform, model, kind, mode), std::nullopt};
  }
  screen::DrawLaidOutBox(display, screen::kMenuBox);
  screen::ShowInstructions(display, screen::SubmenuFormText);
  command += store::SubmenuMarker;
  const MenuChange change = EditItemForm(platform, model, kind, mode);
  return CommandDone{change, command};
}

CommandEnd AddAfter(Platform& platform, MenuModel& model) {
  return AddItem(platform, model, FormMode::kAddAfter);
}

CommandEnd AddBefore(Platform& platform, MenuModel& model) {
  return AddItem(platform, model, FormMode::kAddBefore);
}

// C: the form on the highlighted item; a sub-menu item keeps its command.
CommandEnd ChangeItem(Platform& platform, MenuModel& model) {
  auto& display = platform.screen();
  if (store::IsSubmenuCommand(model.command(model.currentItem()))) {
    screen::ShowInstructions(display, screen::SubmenuFormText);
    return CommandDone{EditItemForm(platform, model, ItemKind::kSubmenu, FormMode::kChange),
                       std::nullopt};
  }
  screen::DrawLaidOutBox(display, screen::kCommandBox);
  screen::ShowInstructions(display, screen::FormText);
  return CommandDone{EditItemForm(platform, model, ItemKind::kProgram, FormMode::kChange),
                     std::nullopt};
}

// D: refused for the only item; otherwise any key but ESC confirms. The window keeps its place;
// the highlight moves up only off a deleted last item.
CommandEnd DeleteCurrentItem(Platform& platform, MenuModel& model) {
  if (model.itemCount == 1) {
    screen::ShowInstructions(platform.screen(), screen::DeleteRefusedText);
    platform.WaitKey();
    return std::nullopt;
  }
  if (IsEscape(Ask(platform, screen::DeleteConfirmText))) return std::nullopt;
  store::DeleteItem(model, model.currentItem());
  if (model.currentItem() > model.itemCount) {
    screen::MoveUp(platform, model, model.cursorRow, model.scrollOffset);
  }
  screen::RedrawList(platform.screen(), model, model.scrollOffset);
  return CommandDone{MenuChange::kChanged, std::nullopt};
}

struct EditCommand {
  char letter;
  CommandEnd (*run)(Platform&, MenuModel&);
};

constexpr std::array kEditCommands = {
    EditCommand{'A', AddAfter},
    EditCommand{'B', AddBefore},
    EditCommand{'C', ChangeItem},
    EditCommand{'D', DeleteCurrentItem},
};

CommandEnd RunCommand(Platform& platform, MenuModel& model, char letter) {
  const char upper = UpperCaseAscii(letter);
  for (const auto& command : kEditCommands) {
    if (command.letter == upper) return command.run(platform, model);
  }
  return std::nullopt;
}

// The menu file was changed meanwhile by a program that took no lock: it stays as it is, the
// user is told, and the menu is shown as the file now holds it.
void RefuseSave(Platform& platform, MenuModel& model) {
  platform.RefusalTone();
  screen::ShowInstructions(platform.screen(), screen::SaveRefusedText);
  platform.WaitKey();
  ReloadChangedMenu(platform, model);
}

}  // namespace

MenuChange EditMenu(Platform& platform, MenuModel& model) {
  const CommandStart start = ReadCommandKey(platform, model);
  if (IsEscape(start.key)) return MenuChange::kUnchanged;
  ReloadChangedMenu(platform, model);
  auto& display = platform.screen();
  display.SetPalette(screen::kPanelAttribute, screen::kPink);
  display.SetColours(screen::kItemBoxColours);
  const CommandEnd end = RunCommand(platform, model, start.key.front());
  if (!end) return MenuChange::kUnchanged;
  // The files are written only when a character was typed or an item deleted, a new sub-menu's
  // file before the menu file, and only when no other program changed the menu file meanwhile.
  MenuChange saved = end->change;
  if (end->change == MenuChange::kChanged) {
    if (store::MenuFileChanged(platform.files(), model)) {
      RefuseSave(platform, model);
      saved = MenuChange::kUnchanged;
    } else {
      if (end->newSubmenu) store::SeedSubmenuFile(platform.files(), *end->newSubmenu);
      SaveSharedMenu(platform, model);
    }
  }
  screen::DrawLaidOutBox(display, screen::kEditAreaErase);
  return saved;
}

}  // namespace veltro::editor
