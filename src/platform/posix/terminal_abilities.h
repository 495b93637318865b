#pragma once

#include "platform/posix/colour_mapping.h"
#include "platform/posix/key_decoder.h"

namespace veltro::platform {

// What the terminal does beyond positioning, colours and text.
struct TerminalAbilities {
  bool eraseTakesBackground = false;  // the erase fills the screen with the current background
  bool repeatsCharacters = false;     // CSI n b writes the character written last n times more
  friend bool operator==(const TerminalAbilities&, const TerminalAbilities&) = default;
};

// Where the program runs, as the environment tells it: TERM, COLORTERM and NO_COLOR, and STY
// and TMUX, which GNU screen and tmux set in their windows. Any of them may be null.
struct TerminalEnvironment {
  const char* term = nullptr;
  const char* colorterm = nullptr;
  const char* noColor = nullptr;
  const char* sty = nullptr;
  const char* tmux = nullptr;
};

// What veltro uses of a terminal, before it has said anything about itself.
struct TerminalProfile {
  ColourDepth colours = ColourDepth::kXterm256;
  bool eraseTakesBackground = false;
  bool mouseByDefault = true;
  // Whether repeats are used once the device attributes show a terminal that repeats: never
  // in a multiplexer, which answers for itself and may not pass the repeat on.
  bool repeatsWhenAttributesShow = false;
};

// The profile of the terminal that the environment tells of. COLORTERM's 24-bit colour is
// trusted where the profile allows it, NO_COLOR takes all colours away.
TerminalProfile TerminalProfileFor(const TerminalEnvironment& environment);

// Whether a terminal of `profile` repeats characters (CSI n b), by its answer to the device
// attributes query (CSI ? level ; ... c): where the profile allows repeats, the answer of a
// VT220 or later (level 62 and up), which xterm 379 (64), kitty 0.26 (62), VTE 0.70 (65),
// konsole 22.12 (62) and mlterm 3.9 (63) give, and all of them repeat. urxvt 9.30, GNU screen
// and tmux answer as a VT100 (1;2) and do not repeat; st 0.9 and alacritty 0.11 answer as a
// VT102 (6) and do, but their answer cannot tell them from those that do not.
bool RepeatsAfter(const TerminalProfile& profile, const TerminalReport& deviceAttributes);

// Whether `report` is the terminal's answer to the primary device attributes query.
bool IsDeviceAttributes(const TerminalReport& report);

}  // namespace veltro::platform
