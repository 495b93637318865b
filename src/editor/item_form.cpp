#include "editor/item_form.h"

#include <algorithm>
#include <string_view>

#include "editor/field_editor.h"
#include "platform/keys.h"
#include "screen/colours.h"
#include "screen/layout.h"
#include "store/submenu_name.h"

namespace veltro::editor {
namespace {

using platform::Platform;
using store::MenuModel;

// Fields that end only on TAB and ESC, and the help lines, which also end on Up and Down.
const Text kSingleLine = "n";
const Text kMultiLine = "Y";

// A sub-menu's name becomes the name of its files: the name field refuses what such a name
// cannot hold, like any refused key, and keeps the cursor within the name, which the marker
// ends, so that no character lands behind the marker. The field of a command takes all.
constexpr FieldLimits kSubmenuNameLimits{store::SubmenuNameCannotHold, store::SubmenuMarker};

enum class SecondArea { kCommand, kSubmenuName, kNone };

SecondArea SecondAreaOf(const Key& kind, const Text& mode) {
  if (kind != "M" && kind != "m") return SecondArea::kCommand;
  return mode == "A" ? SecondArea::kSubmenuName : SecondArea::kNone;
}

bool IsEscape(const Key& key) {
  return FirstCode(key) == keys::kEscape;
}

// The text in front of the first marker: a new sub-menu's name.
std::string_view SubmenuName(const Text& command) {
  return std::string_view(command).substr(0, command.find(store::SubmenuMarker));
}

// Shows the command, or the part of it that names a new sub-menu, where its field lies. A text
// longer than the field is shown as far as the field reaches, so the box keeps its frame.
void ShowSecondArea(Platform& platform, const Text& command, SecondArea area) {
  auto& screen = platform.screen();
  screen.SetColours(screen::kItemBoxColours);
  screen.Locate(screen::kCommandField.row, screen::kCommandField.column, false);
  if (area == SecondArea::kCommand) {
    screen.Write(std::string_view(command).substr(0, store::CommandWidth));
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
void ShowSubmenuName(Platform& platform, const Text& command) {
  Text shown = command.substr(0, store::SubmenuNameWidth);
  std::replace(shown.begin(), shown.end(), store::SubmenuMarker, ' ');
  shown.resize(store::SubmenuNameWidth, ' ');
  auto& screen = platform.screen();
  screen.SetColours(screen::kItemBoxColours);
  screen.Locate(screen::kCommandField.row, screen::kCommandField.column, false);
  screen.Write(shown);
}

void EditTitle(Platform& platform, MenuModel& model, int item, Key& key) {
  platform.screen().SetColours(screen::kHighlightColours);
  int cursorColumn = 0;
  EditField(platform, model, model.title(item), key, model.cursorRow + screen::kListTopRow - 1,
            screen::kListColumn, store::TitleWidth, kSingleLine, cursorColumn);
}

void EditSecondArea(Platform& platform, MenuModel& model, int item, SecondArea area, Key& key) {
  if (area == SecondArea::kNone) return;
  platform.screen().SetColours(screen::kItemBoxColours);
  const int width = area == SecondArea::kCommand ? store::CommandWidth : store::SubmenuNameWidth;
  const FieldLimits limits = area == SecondArea::kSubmenuName ? kSubmenuNameLimits : FieldLimits{};
  int cursorColumn = 0;
  EditField(platform, model, model.command(item), key, screen::kCommandField.row,
            screen::kCommandField.column, width, kSingleLine, cursorColumn, limits);
  if (area != SecondArea::kSubmenuName) return;
  KeepSubmenuCommand(model.command(item));
  ShowSubmenuName(platform, model.command(item));
}

// The four help lines, from line 1 at the field's first column; Up and Down move to the
// neighbouring line and keep the cursor's column, TAB and ESC leave them.
void EditHelpLines(Platform& platform, MenuModel& model, int item, Key& key) {
  platform.screen().SetColours(screen::kInformationColours);
  model.lastKeyCode = 0;
  int line = 1;
  int cursorColumn = screen::kHelpColumn;
  while (model.lastKeyCode != keys::kEscape && model.lastKeyCode != keys::kTab) {
    EditField(platform, model, model.helpLine(item, line), key, screen::kHelpTopRow + line - 1,
              screen::kHelpColumn, store::HelpWidth, kMultiLine, cursorColumn);
    if (key.size() != 2) continue;
    if (model.lastKeyCode == keys::kUp) line = std::max(line - 1, 1);
    if (model.lastKeyCode == keys::kDown) line = std::min(line + 1, store::HelpLinesPerItem);
  }
}

}  // namespace

void EditItemForm(Platform& platform, MenuModel& model, const Key& kind, const Text& mode) {
  const int item = model.currentItem();
  const SecondArea area = SecondAreaOf(kind, mode);
  ShowSecondArea(platform, model.command(item), area);
  Key key;
  for (;;) {
    EditTitle(platform, model, item, key);
    if (IsEscape(key)) break;
    EditSecondArea(platform, model, item, area, key);
    if (IsEscape(key)) break;
    EditHelpLines(platform, model, item, key);
    if (IsEscape(key)) break;
  }
  // ESC in the title can end the form before the name field was ever left; the field still
  // shows the name it was given.
  if (area == SecondArea::kSubmenuName) KeepSubmenuCommand(model.command(item));
}

}  // namespace veltro::editor
