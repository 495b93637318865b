#include "editor/item_form.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "editor/field_editor.h"
#include "platform/keys.h"
#include "screen/colours.h"
#include "screen/layout.h"
#include "store/submenu_name.h"

namespace veltro::editor {
namespace {

using platform::Console;
using store::Menu;

// A sub-menu's name becomes the name of its files: the name field refuses what such a name
// cannot hold, like any refused key, and keeps the cursor within the name, which the marker
// ends, so that no character lands behind the marker. The field of a command takes all.
constexpr FieldLimits kSubmenuNameLimits{store::SubmenuNameCannotHold, store::SubmenuMarker};

enum class SecondArea { kCommand, kSubmenuName, kNone };

SecondArea SecondAreaOf(ItemKind kind, FormMode mode) {
  if (kind == ItemKind::kProgram) return SecondArea::kCommand;
  return mode == FormMode::kChange ? SecondArea::kNone : SecondArea::kSubmenuName;
}

// Whether the field ended the form; a change in it counts for the whole form.
bool EndsForm(FieldEnd end, MenuChange& formChange) {
  formChange |= end.change;
  return end.exit == FieldExit::kEscape;
}

// The text in front of the first marker: a new sub-menu's name.
std::string_view SubmenuName(std::string_view command) {
  return command.substr(0, command.find(store::SubmenuMarker));
}

// Shows the command, or the part of it that names a new sub-menu, where its field lies. A text
// longer than the field is shown as far as the field reaches, so the box keeps its frame.
void ShowSecondArea(Console& platform, std::string_view command, SecondArea area) {
  auto& screen = platform.screen();
  screen.SetColours(screen::kItemBoxColours);
  screen.Locate(screen::kCommandField.row, screen::kCommandField.column, false);
  if (area == SecondArea::kCommand) {
    screen.Write(command.substr(0, store::CommandWidth));
  } else if (area == SecondArea::kSubmenuName) {
    screen.Write(SubmenuName(command).substr(0, store::SubmenuNameWidth));
  }
}

// A sub-menu's name ends at the first marker and holds no blank (the blank a new item's name
// starts as is dropped), so that the file written for the sub-menu is the one its loop opens;
// a command whose marker was typed over gets it back.
void KeepSubmenuCommand(Text& command) {
  Text name(SubmenuName(command));
  const Text rest = command.substr(name.size());
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  command = name + rest;
  if (!store::IsSubmenuCommand(command)) command += store::SubmenuMarker;
}

// The name field shows the command as it is kept, as far as the field reaches, with the marker
// as the blank it shows as while the field is edited: the next pass through the field then
// edits what the field shows.
void ShowSubmenuName(Console& platform, std::string_view command) {
  Text shown(command.substr(0, store::SubmenuNameWidth));
  std::replace(shown.begin(), shown.end(), store::SubmenuMarker, ' ');
  shown.resize(store::SubmenuNameWidth, ' ');
  auto& screen = platform.screen();
  screen.SetColours(screen::kItemBoxColours);
  screen.Locate(screen::kCommandField.row, screen::kCommandField.column, false);
  screen.Write(shown);
}

FieldEnd EditTitle(Console& platform, Menu& menu, browse::BrowseState highlight) {
  platform.screen().SetColours(screen::kHighlightColours);
  const Field field{.row = highlight.cursorRow + screen::kListTopRow - 1,
                    .column = screen::kListColumn,
                    .width = store::TitleWidth};
  int cursorColumn = 0;
  return EditField(platform, field, menu.editTitle(highlight.currentItem()), cursorColumn);
}

FieldEnd EditSecondArea(Console& platform, Menu& menu, int item, SecondArea area) {
  if (area == SecondArea::kNone) return {FieldExit::kTab, MenuChange::kUnchanged};
  platform.screen().SetColours(screen::kItemBoxColours);
  const bool isName = area == SecondArea::kSubmenuName;
  const Field field{.row = screen::kCommandField.row,
                    .column = screen::kCommandField.column,
                    .width = isName ? store::SubmenuNameWidth : store::CommandWidth,
                    .limits = isName ? kSubmenuNameLimits : FieldLimits{}};
  int cursorColumn = 0;
  const FieldEnd end = EditField(platform, field, menu.editCommand(item), cursorColumn);
  if (!isName) return end;
  KeepSubmenuCommand(menu.editCommand(item));
  ShowSubmenuName(platform, menu.command(item));
  return end;
}

// The four help lines, from line 1 at the field's first column; Up and Down move to the
// neighbouring line and keep the cursor's column, TAB and ESC leave them.
FieldEnd EditHelpLines(Console& platform, Menu& menu, int item) {
  platform.screen().SetColours(screen::kInformationColours);
  MenuChange change = MenuChange::kUnchanged;
  int line = 1;
  int cursorColumn = screen::kHelpColumn;
  for (;;) {
    const Field field{.row = screen::kHelpTopRow + line - 1,
                      .column = screen::kHelpColumn,
                      .width = store::HelpWidth,
                      .lines = FieldLines::kMulti};
    const FieldEnd end = EditField(platform, field, menu.editHelpLine(item, line), cursorColumn);
    change |= end.change;
    if (end.exit == FieldExit::kUp) {
      line = std::max(line - 1, 1);
    } else if (end.exit == FieldExit::kDown) {
      line = std::min(line + 1, store::HelpLinesPerItem);
    } else {
      return {end.exit, change};
    }
  }
}

}  // namespace

ItemKind KindOfAnswer(const Key& answer) {
  const std::optional<char> typed = answer.character();
  return typed == 'M' || typed == 'm' ? ItemKind::kSubmenu : ItemKind::kProgram;
}

MenuChange EditItemForm(Console& platform, Menu& menu, browse::BrowseState highlight, ItemKind kind,
                        FormMode mode) {
  const int item = highlight.currentItem();
  const SecondArea area = SecondAreaOf(kind, mode);
  ShowSecondArea(platform, menu.command(item), area);
  MenuChange change = MenuChange::kUnchanged;
  for (;;) {
    if (EndsForm(EditTitle(platform, menu, highlight), change)) break;
    if (EndsForm(EditSecondArea(platform, menu, item, area), change)) break;
    if (EndsForm(EditHelpLines(platform, menu, item), change)) break;
  }
  // ESC in the title can end the form before the name field was ever left; the field still
  // shows the name it was given.
  if (area == SecondArea::kSubmenuName) KeepSubmenuCommand(menu.editCommand(item));
  return change;
}

}  // namespace veltro::editor
