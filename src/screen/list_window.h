#pragma once

#include "platform/platform.h"
#include "store/menu_model.h"

namespace veltro::screen {

// Writes title `item` at the cursor in the current colours, cut or filled to 40 characters,
// then a line end. An item past the stored title slots shows as an empty title.
void DrawItemLine(platform::TextScreen& screen, const store::MenuModel& model, int item);
// Redraws the 15 rows of the list window for `scrollOffset` in the current colours.
void RedrawList(platform::TextScreen& screen, const store::MenuModel& model, int scrollOffset);
// Draws the highlight bar on the current item in 15 on 5.
void DrawHighlightBar(platform::TextScreen& screen, const store::MenuModel& model);
// Move the highlight one item; the bell rings at either end of the list.
void MoveUp(platform::Platform& platform, const store::MenuModel& model, int& cursorRow,
            int& scrollOffset);
void MoveDown(platform::Platform& platform, const store::MenuModel& model, int& cursorRow,
              int& scrollOffset, int itemCount);

}  // namespace veltro::screen
