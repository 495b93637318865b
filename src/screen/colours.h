#pragma once

#include "platform/text_screen.h"

namespace veltro::screen {

using platform::ColourPair;

// Every colour pair the program sets, foreground on background.
inline constexpr ColourPair kBackgroundColours{7, 1};   // start-up clear, last clear of a launch
inline constexpr ColourPair kItemBoxColours{0, 7};      // Item Box, list rows, Command and Menu box
inline constexpr ColourPair kHighlightColours{15, 5};   // highlight bar, title being edited
inline constexpr ColourPair kInstructionColours{1, 6};  // Instructions panel
inline constexpr ColourPair kInformationColours{0, 3};  // Information Box, help-line fields
inline constexpr ColourPair kAlertColours{7, 4};        // "!!" help lines, launch prompt text
inline constexpr ColourPair kPromptBoxColours{23, 4};   // launch prompt box, blinking
inline constexpr ColourPair kEraseColours{1, 1};        // a box drawn over to erase it
inline constexpr ColourPair kFarewellColours{7, 0};     // the last clear on ESC

// The palette entries the program changes, and the EGA colours it gives them.
inline constexpr int kBackgroundAttribute = 1;
inline constexpr int kPanelAttribute = 6;
inline constexpr int kDarkBlue = 8;
inline constexpr int kLightGrey = 7;
inline constexpr int kBrightCyan = 27;
inline constexpr int kPink = 37;

}  // namespace veltro::screen
