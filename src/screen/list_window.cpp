#include "screen/list_window.h"

#include <string>
#include <string_view>

#include "screen/colours.h"
#include "screen/layout.h"

namespace veltro::screen {
namespace {

using store::ListRows;
using store::TitleWidth;

// The title of `item`; an index outside the stored slots (a window row past the end of the list
// after a deletion) is an empty title.
std::string_view TitleOf(const store::MenuModel& model, int item) {
  if (item < 1 || item > model.titleSlots()) return {};
  return model.title(item);
}

void LocateWindowRow(platform::TextScreen& screen, int windowRow) {
  screen.Locate(windowRow + kListTopRow - 1, kListColumn, false);
}

// The highlighted row drawn back as an ordinary row, before the highlight moves.
void DrawPlainCurrentRow(platform::TextScreen& screen, const store::MenuModel& model, int cursorRow,
                         int scrollOffset) {
  screen.SetColours(kItemBoxColours);
  LocateWindowRow(screen, cursorRow);
  DrawItemLine(screen, model, cursorRow + scrollOffset);
}

}  // namespace

void DrawItemLine(platform::TextScreen& screen, const store::MenuModel& model, int item) {
  const std::string_view title = TitleOf(model, item);
  const auto width = static_cast<size_t>(TitleWidth);
  if (title.size() < width) {
    screen.Write(title);
    screen.WriteLine(std::string(width - title.size(), ' '));
  } else {
    screen.WriteLine(title.substr(0, width));
  }
}

void RedrawList(platform::TextScreen& screen, const store::MenuModel& model, int scrollOffset) {
  for (int row = 1; row <= ListRows; ++row) {
    LocateWindowRow(screen, row);
    DrawItemLine(screen, model, scrollOffset + row);
  }
}

void DrawHighlightBar(platform::TextScreen& screen, const store::MenuModel& model) {
  screen.SetColours(kHighlightColours);
  LocateWindowRow(screen, model.cursorRow);
  DrawItemLine(screen, model, model.currentItem());
}

void MoveUp(platform::Platform& platform, const store::MenuModel& model, int& cursorRow,
            int& scrollOffset) {
  DrawPlainCurrentRow(platform.screen(), model, cursorRow, scrollOffset);
  --cursorRow;
  if (cursorRow >= 1) return;
  if (scrollOffset == 0) {
    platform.Bell();
    cursorRow = 1;
    return;
  }
  --scrollOffset;
  cursorRow = 1;
  RedrawList(platform.screen(), model, scrollOffset);
}

void MoveDown(platform::Platform& platform, const store::MenuModel& model, int& cursorRow,
              int& scrollOffset, int itemCount) {
  DrawPlainCurrentRow(platform.screen(), model, cursorRow, scrollOffset);
  ++cursorRow;
  if (cursorRow + scrollOffset > itemCount) {
    platform.Bell();
    --cursorRow;
    return;
  }
  if (cursorRow <= ListRows) return;
  ++scrollOffset;
  cursorRow = ListRows;
  RedrawList(platform.screen(), model, scrollOffset);
}

}  // namespace veltro::screen
