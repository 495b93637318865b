#include "editor/edit_menu.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "browse/move_highlight.h"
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

using browse::BrowseState;
using platform::Console;
using store::Menu;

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
  return key == keys::kEscape;
}

// The letter of a command key, none for any other key.
std::optional<char> CommandLetter(const Key& key) {
  const std::optional<char> typed = key.character();
  if (!typed || kCommandLetters.find(*typed) == std::string_view::npos) return std::nullopt;
  return typed;
}

// The command letter, none for ESC, and with a letter the lock of the menu file, which the
// command holds to the end of its save.
struct CommandStart {
  std::optional<char> letter;
  std::optional<platform::FileLock> lock;
};

// Waits for ESC or a command letter whose lock can be taken; every other key, extended keys
// too, and a letter while another process holds the lock, sounds the refusal tone and is
// discarded. A letter refused for the lock also says why in the Instructions panel, until the
// next key.
CommandStart ReadCommandKey(Console& platform, const platform::Files& files, const Menu& menu) {
  bool noteShown = false;
  for (;;) {
    const Key key = platform.WaitKey();
    if (std::exchange(noteShown, false)) {
      screen::RemoveInstructionNote(platform.screen(), screen::EditKeysText);
    }
    if (IsEscape(key)) return {std::nullopt, std::nullopt};
    if (const std::optional<char> letter = CommandLetter(key)) {
      if (auto lock = LockMenuFile(files, menu)) return {letter, std::move(lock)};
      screen::ShowInstructionNote(platform.screen(), screen::BusyMenuNote);
      noteShown = true;
    }
    platform.RefusalTone();
  }
}

// Shows the question in the Instructions panel and waits for the answer, with the colours of the
// edit area's boxes set back.
Key Ask(Console& platform, screen::TextSet question) {
  screen::ShowInstructions(platform.screen(), question);
  platform.screen().SetColours(screen::kItemBoxColours);
  return platform.WaitKey();
}

// The new item's empty highlight bar and its blank help lines.
void ShowNewItem(Console& platform, const Menu& menu, BrowseState highlight) {
  auto& display = platform.screen();
  display.SetColours(screen::kHighlightColours);
  display.Locate(highlight.cursorRow + screen::kListTopRow - 1, screen::kListColumn, false);
  display.Write(std::string(store::TitleWidth, ' '));
  screen::ShowInformation(display, menu, highlight.cursorRow, highlight.scrollOffset);
  display.SetColours(screen::kItemBoxColours);
}

// A and B: the sub-menu prompt, the blank item after (A) or in place of (B) the highlighted
// one, and its form.
CommandEnd AddItem(Console& platform, Menu& menu, BrowseState& highlight, FormMode mode) {
  const Key answer = Ask(platform, screen::SubmenuPromptText);
  if (IsEscape(answer)) return std::nullopt;
  auto& display = platform.screen();
  if (mode == FormMode::kAddAfter) {
    store::InsertItem(menu, highlight.currentItem());
    screen::RedrawList(display, menu, highlight.scrollOffset);
    highlight = browse::MoveDown(platform, menu, highlight);
  } else {
    store::InsertItem(menu, highlight.currentItem() - 1);
    screen::RedrawList(display, menu, highlight.scrollOffset);
  }
  ShowNewItem(platform, menu, highlight);
  Text& command = menu.editCommand(highlight.currentItem());
  const ItemKind kind = KindOfAnswer(answer);
  if (kind == ItemKind::kProgram) {
    screen::DrawLaidOutBox(display, screen::kCommandBox);
    screen::ShowInstructions(display, screen::FormText);
    return CommandDone{EditItemForm(platform, menu, highlight, kind, mode), std::nullopt};
  }
  screen::DrawLaidOutBox(display, screen::kMenuBox);
  screen::ShowInstructions(display, screen::SubmenuFormText);
  command += store::SubmenuMarker;
  const MenuChange change = EditItemForm(platform, menu, highlight, kind, mode);
  return CommandDone{change, command};
}

CommandEnd AddAfter(Console& platform, Menu& menu, BrowseState& highlight) {
  return AddItem(platform, menu, highlight, FormMode::kAddAfter);
}

CommandEnd AddBefore(Console& platform, Menu& menu, BrowseState& highlight) {
  return AddItem(platform, menu, highlight, FormMode::kAddBefore);
}

// C: the form on the highlighted item; a sub-menu item keeps its command.
CommandEnd ChangeItem(Console& platform, Menu& menu, BrowseState& highlight) {
  auto& display = platform.screen();
  if (store::IsSubmenuCommand(menu.command(highlight.currentItem()))) {
    screen::ShowInstructions(display, screen::SubmenuFormText);
    return CommandDone{
        EditItemForm(platform, menu, highlight, ItemKind::kSubmenu, FormMode::kChange),
        std::nullopt};
  }
  screen::DrawLaidOutBox(display, screen::kCommandBox);
  screen::ShowInstructions(display, screen::FormText);
  return CommandDone{EditItemForm(platform, menu, highlight, ItemKind::kProgram, FormMode::kChange),
                     std::nullopt};
}

// D: refused for the only item; otherwise any key but ESC confirms. The window keeps its place;
// the highlight moves up only off a deleted last item.
CommandEnd DeleteCurrentItem(Console& platform, Menu& menu, BrowseState& highlight) {
  if (menu.itemCount() == 1) {
    screen::ShowInstructions(platform.screen(), screen::DeleteRefusedText);
    platform.WaitKey();
    return std::nullopt;
  }
  if (IsEscape(Ask(platform, screen::DeleteConfirmText))) return std::nullopt;
  store::DeleteItem(menu, highlight.currentItem());
  if (highlight.currentItem() > menu.itemCount()) {
    highlight = browse::MoveUp(platform, menu, highlight);
  }
  screen::RedrawList(platform.screen(), menu, highlight.scrollOffset);
  return CommandDone{MenuChange::kChanged, std::nullopt};
}

struct EditCommand {
  char letter;
  CommandEnd (*run)(Console&, Menu&, BrowseState&);
};

constexpr std::array kEditCommands = {
    EditCommand{'A', AddAfter},
    EditCommand{'B', AddBefore},
    EditCommand{'C', ChangeItem},
    EditCommand{'D', DeleteCurrentItem},
};

CommandEnd RunCommand(Console& platform, Menu& menu, BrowseState& highlight, char letter) {
  const char upper = UpperCaseAscii(letter);
  for (const auto& command : kEditCommands) {
    if (command.letter == upper) return command.run(platform, menu, highlight);
  }
  return std::nullopt;
}

// The menu file was changed meanwhile by a program that took no lock: it stays as it is, the
// user is told, and the menu is shown as the file now holds it. A file that was removed leaves
// the menu as the command made it, the change kept in memory.
void RefuseSave(Console& platform, const platform::Files& files, Menu& menu,
                BrowseState& highlight) {
  platform.RefusalTone();
  screen::ShowInstructions(platform.screen(), screen::SaveRefusedText);
  platform.WaitKey();
  ReloadMenu(platform.screen(), files, menu, highlight);
}

}  // namespace

MenuChange EditMenu(Console& platform, const platform::Files& files, Menu& menu,
                    BrowseState& highlight) {
  const CommandStart start = ReadCommandKey(platform, files, menu);
  if (!start.letter) return MenuChange::kUnchanged;
  ReloadChangedMenu(platform.screen(), files, menu, highlight);
  auto& display = platform.screen();
  display.SetPalette(screen::kPanelAttribute, screen::kPink);
  display.SetColours(screen::kItemBoxColours);
  const CommandEnd end = RunCommand(platform, menu, highlight, *start.letter);
  if (!end) return MenuChange::kUnchanged;
  // The files are written only when a character was typed or an item deleted, a new sub-menu's
  // file before the menu file, and only when no other program changed the menu file meanwhile:
  // the check comes last before the save, under the lock.
  MenuChange saved = end->change;
  if (end->change == MenuChange::kChanged) {
    if (!MenuFileHoldsMenu(files, menu)) {
      RefuseSave(platform, files, menu, highlight);
      saved = MenuChange::kUnchanged;
    } else {
      if (end->newSubmenu) store::SeedSubmenuFile(files, *end->newSubmenu);
      SaveSharedMenu(files, menu);
    }
  }
  screen::DrawLaidOutBox(display, screen::kEditAreaErase);
  return saved;
}

}  // namespace veltro::editor
