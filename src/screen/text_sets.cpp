#include "screen/text_sets.h"

#include <array>

namespace veltro::screen {
namespace {

using namespace std::string_view_literals;

// Line 1 holds characters 24 and 25 of the PC character set, the up and down arrows.
constexpr std::array kBrowseLines = {
    "Use the arrow keys (\x18 \x19) to"sv,
    "highlight the item you want."sv,
    " "sv,
    "Then press the ENTER key."sv,
    " "sv,
    "Press the ESC key to quit."sv,
    " "sv,
    "Use the F2 key to edit"sv,
    "this menu.            "sv,
    " "sv,
};

// Fills all ten inner rows, and the "D" line with its trailing blank is exactly 29 characters, so
// neither can grow.
constexpr std::array kEditKeysLines = {
    "Press one of the following"sv,
    "keys:"sv,
    " "sv,
    "C - Change highlighted item."sv,
    "D - Delete highlighted item. "sv,
    "A - add an item After"sv,
    "    the highlighted one."sv,
    "B - add an item Before"sv,
    "    the highlighted one."sv,
    "ESC - no more editing."sv,
};

// The doubled backslash in the last line is one character on the screen.
constexpr std::array kFormLines = {
    "Use the TAB key to move"sv,   "from box to box."sv,       " "sv,
    "Press ESC when finished."sv,  "                    "sv,   "Enter the entire command"sv,
    "with drive ID and path in"sv, "the COMMAND LINE box. "sv, "example:               "sv,
    "  C:\\sample.exe params"sv,
};

constexpr std::array kSubmenuPromptLines = {
    "Press M if you want to "sv,
    "add a sub-menu item."sv,
    "Press ESC to exit. "sv,
    "Otherwise press any other"sv,
    "key."sv,
};

constexpr std::array kSubmenuFormLines = {
    "Use the TAB key to move"sv,   "from box to box."sv,     " "sv,
    "Press ESC when finished."sv,  "                    "sv, "Enter the name of the"sv,
    "sub-menu in the MENU box."sv,
};

constexpr std::array kDeleteConfirmLines = {
    "Press any key if you   "sv,
    "are sure that you want"sv,
    "to delete this item."sv,
    "Otherwise press the ESC  "sv,
    "key."sv,
};

constexpr std::array kDeleteRefusedLines = {
    "Delete not permitted."sv,      "You must have at least"sv, "one item in your menu."sv, " "sv,
    "Press any key to continue."sv,
};

constexpr std::array kSaveRefusedLines = {
    "Your change was not saved:"sv, "another program changed"sv,
    "the menu file meanwhile."sv,   " "sv,
    "Press any key to see"sv,       "the menu as it is now."sv,
};

constexpr std::array kMenuFileGoneLines = {
    "The menu file is gone:"sv,
    "another program removed"sv,
    "it. This menu can still"sv,
    "be used but not changed."sv,
    " "sv,
    "Press any key to go on."sv,
};

}  // namespace

const std::string_view ReadOnlyMenuNote = "Menu is read-only for you.";
const std::string_view BusyMenuNote = "Someone else is changing it.";

const TextSet BrowseText{kBrowseLines};
const TextSet EditKeysText{kEditKeysLines};
const TextSet FormText{kFormLines};
const TextSet SubmenuPromptText{kSubmenuPromptLines};
const TextSet SubmenuFormText{kSubmenuFormLines};
const TextSet DeleteConfirmText{kDeleteConfirmLines};
const TextSet DeleteRefusedText{kDeleteRefusedLines};
const TextSet SaveRefusedText{kSaveRefusedLines};
const TextSet MenuFileGoneText{kMenuFileGoneLines};

}  // namespace veltro::screen
