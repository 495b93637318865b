#pragma once

#include <span>
#include <string_view>

namespace veltro::screen {

// A fixed list of instruction lines, shown in the Instructions panel.
using TextSet = std::span<const std::string_view>;

extern const TextSet BrowseText;
extern const TextSet EditKeysText;
extern const TextSet FormText;
extern const TextSet SubmenuPromptText;
extern const TextSet SubmenuFormText;
extern const TextSet DeleteConfirmText;
extern const TextSet DeleteRefusedText;
// A save refused because another program changed the menu file while the command ran.
extern const TextSet SaveRefusedText;
// F2 refused because the menu file is gone.
extern const TextSet MenuFileGoneText;

// Why F2 did not open edit mode, one line of the Instructions panel each.
extern const std::string_view ReadOnlyMenuNote;
extern const std::string_view BusyMenuNote;

}  // namespace veltro::screen
