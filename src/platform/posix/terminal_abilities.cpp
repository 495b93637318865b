#include "platform/posix/terminal_abilities.h"

#include <charconv>
#include <iterator>
#include <string_view>

namespace veltro::platform {
namespace {

bool IsSet(const char* variable) {
  return variable != nullptr && *variable != '\0';
}

std::string_view Term(const TerminalEnvironment& environment) {
  return IsSet(environment.term) ? environment.term : "";
}

bool Has256Colours(const TerminalEnvironment& environment) {
  return Term(environment).find("256color") != std::string_view::npos;
}

// GNU screen sets STY in its windows; a TERM of screen's without TMUX is screen too, reached
// over ssh or su, which drop STY (tmux's windows may say TERM=screen as well).
bool InGnuScreen(const TerminalEnvironment& environment) {
  return IsSet(environment.sty) ||
         (Term(environment).starts_with("screen") && !IsSet(environment.tmux));
}

bool InTmux(const TerminalEnvironment& environment) {
  return IsSet(environment.tmux);
}

// The rows of the table, first match wins.
bool IsGnuScreenOf256Colours(const TerminalEnvironment& environment) {
  return InGnuScreen(environment) && Has256Colours(environment);
}
bool IsTmuxOfAScreenTerm(const TerminalEnvironment& environment) {
  return InTmux(environment) && Term(environment).starts_with("screen") &&
         !Has256Colours(environment);
}
bool IsLinuxConsole(const TerminalEnvironment& environment) {
  return Term(environment) == "linux";
}
bool CallsItselfXterm(const TerminalEnvironment& environment) {
  return Term(environment).starts_with("xterm");
}
bool IsAnyTerminal(const TerminalEnvironment&) {
  return true;
}

struct TerminalRow {
  bool (*matches)(const TerminalEnvironment&);
  TerminalProfile profile;
  bool trustsColorterm;
};

// Which terminal gets which ability, and why; the terminal named in each row's comment is the
// one it was checked in. Where the erase does not take the current background, the first frame
// writes every cell. Each row: what matches, {colours, the erase takes the background, the mouse
// by default, repeats when the device attributes show them}, COLORTERM trusted.
constexpr TerminalRow kTerminalRows[] = {
    // GNU screen 4.9, TERM=screen-256color, and TERM=xterm-256color set in .screenrc: it drops
    // 24-bit colours (COLORTERM comes from the terminal outside), erases in the default colours
    // (bce is off unless set), ignores CSI n b, and holds a lone ESC back while the mouse
    // reports, until the next key comes.
    {IsGnuScreenOf256Colours, {ColourDepth::kXterm256, false, false, false}, false},
    // GNU screen 4.9, TERM=screen, inside Debian's xterm: its terminfo has 8 colours, and
    // screen maps 256-colour codes down wrongly (a pink panel shows red).
    {InGnuScreen, {ColourDepth::kStandard16, false, false, false}, false},
    // tmux 3.3a with TERM=screen: 8 colours in its terminfo; tmux itself shows 24-bit colours.
    {IsTmuxOfAScreenTerm, {ColourDepth::kStandard16, true, true, false}, true},
    // tmux 3.3a: erases in the current background, drops the repeat of a box-drawing character.
    {InTmux, {ColourDepth::kXterm256, true, true, false}, true},
    // The Linux console: 16 colours, the erase takes the background.
    {IsLinuxConsole, {ColourDepth::kStandard16, true, true, false}, true},
    // xterm 379, VTE 0.70 (xfce4-terminal, lxterminal), konsole 22.12 and mlterm 3.9 as
    // xterm-256color, kitty 0.26 as xterm-kitty: the erase takes the current background.
    {CallsItselfXterm, {ColourDepth::kXterm256, true, true, true}, true},
    // urxvt 9.30 (rxvt-unicode-256color), st 0.9 (st-256color), alacritty 0.11 (alacritty).
    {IsAnyTerminal, {ColourDepth::kXterm256, false, true, true}, true},
};

bool Equals(const char* text, std::string_view wanted) {
  return text != nullptr && std::string_view(text) == wanted;
}

bool TellsOf24BitColour(const char* colorterm) {
  return Equals(colorterm, "truecolor") || Equals(colorterm, "24bit");
}

constexpr char kDeviceAttributesFinal = 'c';
// The first level of the answer of a VT220 or later.
constexpr int kVt220Level = 62;

}  // namespace

TerminalProfile TerminalProfileFor(const TerminalEnvironment& environment) {
  const TerminalRow* row = std::begin(kTerminalRows);
  while (!row->matches(environment)) ++row;
  TerminalProfile profile = row->profile;
  if (row->trustsColorterm && TellsOf24BitColour(environment.colorterm)) {
    profile.colours = ColourDepth::kTrueColour;
  }
  if (IsSet(environment.noColor)) profile.colours = ColourDepth::kMonochrome;
  return profile;
}

bool IsDeviceAttributes(const TerminalReport& report) {
  return report.final == kDeviceAttributesFinal && report.intermediates.empty();
}

bool RepeatsAfter(const TerminalProfile& profile, const TerminalReport& deviceAttributes) {
  if (!profile.repeatsWhenAttributesShow || !IsDeviceAttributes(deviceAttributes)) return false;
  const std::string_view parameters = deviceAttributes.parameters;
  int level = 0;
  const auto [end, error] =
      std::from_chars(parameters.data(), parameters.data() + parameters.size(), level);
  const bool whole = end == parameters.data() + parameters.size() || *end == ';';
  return error == std::errc() && whole && level >= kVt220Level;
}

}  // namespace veltro::platform
