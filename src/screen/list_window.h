#pragma once

#include <string_view>

#include "platform/text_screen.h"
#include "screen/layout.h"
#include "store/menu.h"

namespace veltro::screen {

// The title slots the list window can show: one per item, and spare ones behind the last item
// up to a window's rows.
int TitleSlots(const store::Menu& menu);
// The title the list window shows for slot `item`: the item's title, a spare slot's text below
// the last item, and an empty title past the last slot (a window row past the end of the list
// after a deletion).
std::string_view TitleOf(const store::Menu& menu, int item);

// Writes title `item` at the cursor in the current colours, cut or filled to 40 characters,
// then a line end. An item past the stored title slots shows as an empty title.
void DrawItemLine(platform::TextScreen& screen, const store::Menu& menu, int item);
// Redraws the 15 rows of the list window for `scrollOffset` in the current colours.
void RedrawList(platform::TextScreen& screen, const store::Menu& menu, int scrollOffset);
// Draws the highlight bar on window row `cursorRow` (item cursorRow + scrollOffset) in 15 on 5.
void DrawHighlightBar(platform::TextScreen& screen, const store::Menu& menu, int cursorRow,
                      int scrollOffset);
// Where the highlight bar on window row `cursorRow` begins.
Position HighlightBarStart(int cursorRow);
// Draws window row `cursorRow` back as an ordinary row, in 0 on 7, before the highlight moves.
void DrawPlainRow(platform::TextScreen& screen, const store::Menu& menu, int cursorRow,
                  int scrollOffset);

}  // namespace veltro::screen
