#include "screen/panels.h"

#include <string_view>

#include "screen/colours.h"
#include "screen/draw_box.h"
#include "screen/layout.h"

namespace veltro::screen {
namespace {

using store::HelpLinesPerItem;
using store::HelpWidth;

// The help lines fill the inside of the Information Box, row for row and column for column.
static_assert(kHelpTopRow == kInformationBox.top + 1 &&
              kHelpTopRow + HelpLinesPerItem == kInformationBox.bottom &&
              kHelpColumn == kInformationBox.left + 1 &&
              kHelpColumn + HelpWidth == kInformationBox.right);

// A help line that begins with "!!" is shown in alert colours.
constexpr std::string_view kAlertMark = "!!";

bool IsAlertLine(std::string_view line) {
  return line.starts_with(kAlertMark);
}

// Help line `line` of `item`; an item without help lines shows empty ones.
std::string_view HelpLineOf(const store::Menu& menu, int item, int line) {
  if (item < 1 || item > menu.itemCount()) return {};
  return menu.helpLine(item, line);
}

}  // namespace

void ShowInstructions(platform::TextScreen& screen, TextSet lines) {
  DrawLaidOutBox(screen, kInstructionsPanel);
  int row = kInstructionTopRow;
  for (const std::string_view line : lines) {
    screen.Locate(row++, kInstructionColumn, false);
    screen.WriteLine(line);
  }
}

void ShowInstructionNote(platform::TextScreen& screen, std::string_view note) {
  const platform::ColourPair current = screen.colours();
  screen.SetColours(kInstructionColours);
  screen.Locate(kInstructionNote.row, kInstructionNote.column, false);
  screen.WriteFitted(note, kInstructionNoteWidth);
  screen.SetColours(current);
}

void RemoveInstructionNote(platform::TextScreen& screen, TextSet lines) {
  const platform::ColourPair current = screen.colours();
  ShowInstructions(screen, lines);
  screen.SetColours(current);
}

void ShowInformation(platform::TextScreen& screen, const store::Menu& menu, int cursorRow,
                     int scrollOffset) {
  // The help lines fill the inside of the box, so it is not blanked first: a box drawn again
  // as it stands then changes no cell.
  DrawLaidOutBox(screen, kInformationBox, BoxInside::kKept);
  const int item = cursorRow + scrollOffset;
  for (int line = 1; line <= HelpLinesPerItem; ++line) {
    const std::string_view help = HelpLineOf(menu, item, line);
    screen.Locate(kHelpTopRow + line - 1, kHelpColumn, false);
    screen.SetColours(IsAlertLine(help) ? kAlertColours : kInformationColours);
    screen.WriteFitted(help, HelpWidth);
    screen.SetColours(kInformationColours);
  }
}

}  // namespace veltro::screen
