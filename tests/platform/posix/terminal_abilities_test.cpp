#include "platform/posix/terminal_abilities.h"

#include <gtest/gtest.h>

#include <string>

namespace veltro::platform {
namespace {

// The device attributes answers of the terminals, and none: a terminal that never answers.
const TerminalReport kXtermAnswer{"64;1;2;6;9;15;16;17;18;21;22;28", "", 'c'};
const TerminalReport kKittyAnswer{"62;", "", 'c'};
const TerminalReport kVt100Answer{"1;2", "", 'c'};  // urxvt, GNU screen, tmux
const TerminalReport kVt102Answer{"6", "", 'c'};    // st, alacritty
const TerminalReport kNoAnswer{};

constexpr const char* kTmux = "/tmp/tmux-1000/default,4242,0";
constexpr const char* kSty = "4242.pts-0.host";

struct Case {
  const char* what;
  TerminalEnvironment environment;  // TERM, COLORTERM, NO_COLOR, STY, TMUX
  TerminalReport answer;
  bool repeats;
  ColourDepth colours;
  bool mouse;
};

TEST(TerminalAbilities, RepeatsColoursAndTheMouseFollowTheTerminalAndWhatItSays) {
  using enum ColourDepth;
  const Case cases[] = {
      {"xterm", {"xterm-256color", nullptr}, kXtermAnswer, true, kXterm256, true},
      {"xterm that never answers", {"xterm-256color"}, kNoAnswer, false, kXterm256, true},
      {"VTE, 24-bit",
       {"xterm-256color", "truecolor"},
       {"65;1;9", "", 'c'},
       true,
       kTrueColour,
       true},
      {"kitty", {"xterm-kitty", "truecolor"}, kKittyAnswer, true, kTrueColour, true},
      {"urxvt as xterm-256color", {"xterm-256color"}, kVt100Answer, false, kXterm256, true},
      {"st", {"st-256color"}, kVt102Answer, false, kXterm256, true},
      {"alacritty, 24bit", {"alacritty", "24bit"}, kVt102Answer, false, kTrueColour, true},
      {"a garbled answer", {"xterm-256color"}, {"64x", "", 'c'}, false, kXterm256, true},
      {"a secondary answer", {"xterm-256color"}, {">41;379;0", "", 'c'}, false, kXterm256, true},
      {"a mode answer", {"xterm-256color"}, {"2026;2", "$", 'y'}, false, kXterm256, true},
      // GNU screen answers for itself, and for the xterm outside when TERM says xterm.
      {"screen", {"screen", "truecolor", nullptr, kSty}, kVt100Answer, false, kStandard16, false},
      {"screen over ssh", {"screen.xterm-new", nullptr}, kVt100Answer, false, kStandard16, false},
      {"screen-256color",
       {"screen-256color", "truecolor", nullptr, kSty},
       kVt100Answer,
       false,
       kXterm256,
       false},
      {"screen as xterm",
       {"xterm-256color", "truecolor", nullptr, kSty},
       kXtermAnswer,
       false,
       kXterm256,
       false},
      {"tmux",
       {"tmux-256color", "truecolor", nullptr, nullptr, kTmux},
       kVt100Answer,
       false,
       kTrueColour,
       true},
      {"tmux as screen",
       {"screen", nullptr, nullptr, nullptr, kTmux},
       kXtermAnswer,
       false,
       kStandard16,
       true},
      {"tmux as screen, 24-bit",
       {"screen", "truecolor", nullptr, nullptr, kTmux},
       kVt100Answer,
       false,
       kTrueColour,
       true},
      {"tmux as xterm",
       {"xterm-256color", nullptr, nullptr, nullptr, kTmux},
       kXtermAnswer,
       false,
       kXterm256,
       true},
      {"tmux inside screen",
       {"tmux-256color", nullptr, nullptr, kSty, kTmux},
       kVt100Answer,
       false,
       kXterm256,
       false},
      {"the Linux console", {"linux"}, kNoAnswer, false, kStandard16, true},
      {"NO_COLOR", {"xterm-256color", "truecolor", "1"}, kXtermAnswer, true, kMonochrome, true},
      {"an empty NO_COLOR", {"linux", nullptr, ""}, kNoAnswer, false, kStandard16, true},
      {"NO_COLOR in screen",
       {"screen", nullptr, "1", kSty},
       kVt100Answer,
       false,
       kMonochrome,
       false},
      {"no TERM", {}, kNoAnswer, false, kXterm256, true},
  };
  for (const Case& c : cases) {
    const TerminalProfile profile = TerminalProfileFor(c.environment);
    EXPECT_EQ(RepeatsAfter(profile, c.answer), c.repeats) << c.what;
    EXPECT_EQ(profile.colours, c.colours) << c.what;
    EXPECT_EQ(profile.mouseByDefault, c.mouse) << c.what;
  }
}

// Where the erase takes the current background, the first frame clears in the commonest
// colours; GNU screen erases in the default ones unless told otherwise.
TEST(TerminalAbilities, TheEraseTakesTheBackgroundOutsideGnuScreenInTerminalsKnownToDoIt) {
  const std::pair<TerminalEnvironment, bool> cases[] = {
      {{"xterm-256color"}, true},
      {{"linux"}, true},
      {{"tmux-256color", nullptr, nullptr, nullptr, kTmux}, true},
      {{"xterm-256color", nullptr, nullptr, kSty}, false},
      {{"screen-256color"}, false},
      {{"rxvt-unicode-256color"}, false},
      {{"vt100"}, false},
  };
  for (const auto& [environment, erases] : cases) {
    EXPECT_EQ(TerminalProfileFor(environment).eraseTakesBackground, erases)
        << environment.term << (environment.sty ? " in screen" : "");
  }
}

}  // namespace
}  // namespace veltro::platform
