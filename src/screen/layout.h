#pragma once

#include "screen/colours.h"

namespace veltro::screen {

struct Position {
  int row;
  int column;
};

// A box as DrawBox draws it, with its caption (none when `caption` is empty).
struct BoxLayout {
  int top;
  int left;
  int bottom;
  int right;
  ColourPair colours;
  const char* caption;
  Position captionAt;
};

// The layout of the screen: every box, caption, field position and colour pair.
inline constexpr BoxLayout kItemBox{1, 2, 17, 43, kItemBoxColours, "Item Box", {1, 19}};
inline constexpr BoxLayout kInstructionsPanel{
    1, 48, 12, 79, kInstructionColours, "Instructions", {1, 58}};
inline constexpr BoxLayout kInformationBox{
    19, 1, 24, 77, kInformationColours, "Information Box", {19, 32}};
inline constexpr BoxLayout kCommandBox{14, 48, 16, 79, kItemBoxColours, "Command Box", {14, 55}};
inline constexpr BoxLayout kMenuBox{14, 48, 16, 54, kItemBoxColours, "Menu", {14, 49}};
inline constexpr BoxLayout kLaunchPromptBox{14, 49, 17, 76, kPromptBoxColours, "", {0, 0}};
inline constexpr BoxLayout kLaunchPromptErase{14, 49, 17, 76, kEraseColours, "", {0, 0}};
inline constexpr BoxLayout kEditAreaErase{14, 48, 16, 79, kEraseColours, "", {0, 0}};

// The rows of the list window.
inline constexpr int ListRows = 15;
// The list window: window row r is screen row r + kListTopRow - 1, from kListColumn.
inline constexpr int kListTopRow = 2;
inline constexpr int kListColumn = 3;
// Line i of a text set is at row kInstructionTopRow + i - 1, column kInstructionColumn.
inline constexpr int kInstructionTopRow = 2;
inline constexpr int kInstructionColumn = 50;
// A note of one line, 29 columns at most, takes the panel's last line (blank while browsing).
inline constexpr Position kInstructionNote{11, kInstructionColumn};
inline constexpr int kInstructionNoteWidth = 29;
// Help line j is at row kHelpTopRow + j - 1, column kHelpColumn.
inline constexpr int kHelpTopRow = 20;
inline constexpr int kHelpColumn = 2;
// The command field and the sub-menu name field of the item form.
inline constexpr Position kCommandField{15, 49};
// The launch prompt's two lines.
inline constexpr Position kPromptLine1{15, 50};
inline constexpr Position kPromptLine2{16, 50};
// Where the cursor waits, hidden, while the main loop waits for a key.
inline constexpr Position kIdleCursor{24, 1};

}  // namespace veltro::screen
