#include "screen/list_window.h"

#include <algorithm>
#include <string_view>

#include "screen/colours.h"
#include "screen/layout.h"

namespace veltro::screen {
namespace {

using store::TitleWidth;

void LocateWindowRow(platform::TextScreen& screen, int windowRow) {
  const Position start = HighlightBarStart(windowRow);
  screen.Locate(start.row, start.column, false);
}

// Window row `windowRow` of a window scrolled by `scrollOffset`, in `colours`.
void DrawWindowRow(platform::TextScreen& screen, const store::Menu& menu, int windowRow,
                   int scrollOffset, platform::ColourPair colours) {
  screen.SetColours(colours);
  LocateWindowRow(screen, windowRow);
  DrawItemLine(screen, menu, windowRow + scrollOffset);
}

}  // namespace

int TitleSlots(const store::Menu& menu) {
  return std::max(menu.itemCount(), ListRows);
}

std::string_view TitleOf(const store::Menu& menu, int item) {
  if (item < 1 || item > TitleSlots(menu)) return {};
  if (item > menu.itemCount()) return menu.spareTitle(item - menu.itemCount());
  return menu.title(item);
}

void DrawItemLine(platform::TextScreen& screen, const store::Menu& menu, int item) {
  screen.WriteFitted(TitleOf(menu, item), TitleWidth);
  screen.WriteLine({});
}

void RedrawList(platform::TextScreen& screen, const store::Menu& menu, int scrollOffset) {
  for (int row = 1; row <= ListRows; ++row) {
    LocateWindowRow(screen, row);
    DrawItemLine(screen, menu, scrollOffset + row);
  }
}

Position HighlightBarStart(int cursorRow) {
  return {cursorRow + kListTopRow - 1, kListColumn};
}

void DrawHighlightBar(platform::TextScreen& screen, const store::Menu& menu, int cursorRow,
                      int scrollOffset) {
  DrawWindowRow(screen, menu, cursorRow, scrollOffset, kHighlightColours);
}

void DrawPlainRow(platform::TextScreen& screen, const store::Menu& menu, int cursorRow,
                  int scrollOffset) {
  DrawWindowRow(screen, menu, cursorRow, scrollOffset, kItemBoxColours);
}

}  // namespace veltro::screen
