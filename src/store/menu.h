#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_buffer.h"
#include "platform/file_stamp.h"
#include "platform/memory_blocks.h"
#include "platform/text.h"
#include "store/menu_text.h"

namespace veltro::store {

inline constexpr int ListRows = 15;
inline constexpr int TitleWidth = 40;
inline constexpr int CommandWidth = 30;
inline constexpr int SubmenuNameWidth = 5;
inline constexpr int HelpWidth = 75;
inline constexpr int HelpLinesPerItem = 4;
// The lines of an item in a menu file: its title, its command and its help lines.
inline constexpr int LinesPerItem = 2 + HelpLinesPerItem;
// A command that holds this character belongs to a sub-menu item.
inline constexpr char SubmenuMarker = static_cast<char>(224);

using HelpLines = std::array<MenuText, HelpLinesPerItem>;
// The arrays of a menu's items, in memory blocks that a large menu takes and gives back fast.
using MenuTexts = std::vector<MenuText, platform::BlockAllocator<MenuText>>;
using ItemHelpLines = std::vector<HelpLines, platform::BlockAllocator<HelpLines>>;

// A menu: its name, its items and the file bytes its loaded texts view; where the highlight
// stands and what the editor does are kept by them. Items and help lines are numbered from 1,
// as the accessors take them. A text reached to be changed gets its own copy.
struct Menu {
  Text menuName;
  int itemCount = 0;
  MenuTexts titles;                                       // max(itemCount, ListRows) slots
  MenuTexts commands;                                     // itemCount slots
  ItemHelpLines helpLines;                                // itemCount slots of four lines
  std::shared_ptr<const platform::ByteBuffer> fileBytes;  // what the loaded texts view
  // No loaded line held a LF, so none holds a byte a written line cannot (CR, NUL, byte 26):
  // every text that is still a view is written as it is.
  bool viewsArePlain = false;
  // How the menu file stood when the items were read from it or last saved to it; nothing for
  // items that come from no file.
  std::optional<platform::FileStamp> fileStamp;

  int titleSlots() const { return static_cast<int>(titles.size()); }

  Text& title(int item) { return titles.at(item - 1).text(); }
  std::string_view title(int item) const { return titles.at(item - 1); }
  Text& command(int item) { return commands.at(item - 1).text(); }
  std::string_view command(int item) const { return commands.at(item - 1); }
  Text& helpLine(int item, int line) { return helpLines.at(item - 1).at(line - 1).text(); }
  std::string_view helpLine(int item, int line) const {
    return helpLines.at(item - 1).at(line - 1);
  }
};

inline bool IsSubmenuCommand(std::string_view command) {
  return command.find(SubmenuMarker) != std::string_view::npos;
}

}  // namespace veltro::store
