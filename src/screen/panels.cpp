#include "screen/panels.h"

#include <string>
#include <string_view>

#include "screen/colours.h"
#include "screen/draw_box.h"
#include "screen/layout.h"

namespace veltro::screen {
namespace {

using store::HelpLinesPerItem;
using store::HelpWidth;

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

// The line cut or filled with blanks to the width of the Information Box.
std::string HelpRowText(std::string_view line) {
  std::string text(line.substr(0, static_cast<size_t>(HelpWidth)));
  text.resize(static_cast<size_t>(HelpWidth), ' ');
  return text;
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
  std::string line(note.substr(0, static_cast<size_t>(kInstructionNoteWidth)));
  line.resize(static_cast<size_t>(kInstructionNoteWidth), ' ');
  screen.SetColours(kInstructionColours);
  screen.Locate(kInstructionNote.row, kInstructionNote.column, false);
  screen.Write(line);
  screen.SetColours(current);
}

void RemoveInstructionNote(platform::TextScreen& screen, TextSet lines) {
  const platform::ColourPair current = screen.colours();
  ShowInstructions(screen, lines);
  screen.SetColours(current);
}

void ShowInformation(platform::TextScreen& screen, const store::Menu& menu, int cursorRow,
                     int scrollOffset) {
  DrawLaidOutBox(screen, kInformationBox);
  const int item = cursorRow + scrollOffset;
  for (int line = 1; line <= HelpLinesPerItem; ++line) {
    const std::string_view help = HelpLineOf(menu, item, line);
    screen.Locate(kHelpTopRow + line - 1, kHelpColumn, false);
    screen.SetColours(IsAlertLine(help) ? kAlertColours : kInformationColours);
    screen.Write(HelpRowText(help));
    screen.SetColours(kInformationColours);
  }
}

}  // namespace veltro::screen
