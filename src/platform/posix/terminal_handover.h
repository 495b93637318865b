#pragma once

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <string_view>

#include "platform/posix/synchronized_updates.h"
#include "platform/posix/write_all.h"

namespace veltro::platform {

// The escape sequences that hand the terminal to the menu and back, and to a program that
// veltro-batch starts and back, each named once with what it does. veltro's terminal mode, its
// signal handlers and veltro-batch all send them from here. Header-only, so that veltro-batch,
// which links no terminal back end, shares them.
namespace handover {

// The alternate screen: the menu draws on a screen of its own while the user's is kept aside.
inline constexpr std::string_view kAlternateScreenOn = "\x1b[?1049h";
// The user's own screen back, as it was before the alternate screen.
inline constexpr std::string_view kAlternateScreenOff = "\x1b[?1049l";
// No auto-wrap: the bottom right cell is written without scrolling the screen.
inline constexpr std::string_view kAutowrapOff = "\x1b[?7l";
// Wrap at the end of the line again, as a shell expects.
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";
// The cursor hidden: the highlight bar shows where the user is.
inline constexpr std::string_view kCursorHidden = "\x1b[?25l";
// The cursor shown again.
inline constexpr std::string_view kCursorShown = "\x1b[?25h";
// Presses and releases of the mouse buttons and the wheel's notches reported.
inline constexpr std::string_view kMouseButtonsOn = "\x1b[?1000h";
// No more button reports.
inline constexpr std::string_view kMouseButtonsOff = "\x1b[?1000l";
// Mouse reports in the SGR form, which has no limit on the column.
inline constexpr std::string_view kMouseSgrOn = "\x1b[?1006h";
// The SGR form off, back to the terminal's default form.
inline constexpr std::string_view kMouseSgrOff = "\x1b[?1006l";
// The terminal's default colours and no attributes.
inline constexpr std::string_view kDefaultColours = "\x1b[0m";
// The cursor to the top left cell.
inline constexpr std::string_view kCursorHome = "\x1b[H";
// The whole screen cleared, in the current colours.
inline constexpr std::string_view kClearScreen = "\x1b[2J";
// The cursor's place saved (DECSC), for the alternate screen's way out to restore.
inline constexpr std::string_view kCursorSave = "\x1b\x37";  // ESC 7
// The cursor put back where it was saved (DECRC).
inline constexpr std::string_view kCursorRestore = "\x1b\x38";  // ESC 8

// `kParts` one after the other, as one sequence of bytes.
template <const std::string_view&... kParts>
inline constexpr auto kJoinedBytes = [] {
  std::array<char, (kParts.size() + ...)> bytes{};
  std::size_t at = 0;
  for (const std::string_view part : {kParts...}) {
    for (const char byte : part) bytes[at++] = byte;
  }
  return bytes;
}();
template <const std::string_view&... kParts>
inline constexpr std::string_view kJoined{kJoinedBytes<kParts...>.data(),
                                          kJoinedBytes<kParts...>.size()};

}  // namespace handover

// Taking the terminal over for the menu.
inline constexpr std::string_view kTakeOverBytes =
    handover::kJoined<handover::kAlternateScreenOn, handover::kAutowrapOff,
                      handover::kCursorHidden>;
// Mouse reports, on after the take-over unless the user turned the mouse off, and off before
// the give-back.
inline constexpr std::string_view kMouseOnBytes =
    handover::kJoined<handover::kMouseButtonsOn, handover::kMouseSgrOn>;
inline constexpr std::string_view kMouseOffBytes =
    handover::kJoined<handover::kMouseSgrOff, handover::kMouseButtonsOff>;
// Giving it back. The screen is cleared before the alternate screen is left: a terminal that
// has none (the Linux console) would otherwise show what comes next over the menu's last
// picture.
inline constexpr std::string_view kGiveBackBytes =
    handover::kJoined<handover::kDefaultColours, handover::kCursorShown, handover::kAutowrapOn,
                      handover::kCursorHome, handover::kClearScreen, handover::kAlternateScreenOff>;
// The normal screen cleared, after the menu was given back for a launch.
inline constexpr std::string_view kClearNormalScreenBytes =
    handover::kJoined<handover::kCursorHome, handover::kClearScreen>;
// What a program killed by a signal may have left on goes off again: a synchronized update,
// mouse reports, a hidden cursor, autowrap off and the alternate screen. The cursor is saved
// just before the alternate screen is left and put back just after, so that a terminal that was
// on its main screen keeps the cursor where it was: xterm puts back the one saved, tmux the one
// of the last entry to the alternate screen (where veltro's menu began, above the program's
// output). The colours are reset last, after leaving restored those of the main screen.
inline constexpr std::string_view kAfterKilledProgramBytes =
    handover::kJoined<kEndSynchronizedUpdate, handover::kMouseSgrOff, handover::kMouseButtonsOff,
                      handover::kCursorShown, handover::kAutowrapOn, handover::kCursorSave,
                      handover::kAlternateScreenOff, handover::kCursorRestore,
                      handover::kDefaultColours>;

// Sets the terminal's settings, once more when a signal cut the call short; false, with errno
// set, when the terminal refuses them. Async-signal-safe.
inline bool SetTerminalSettings(int fd, const termios& settings) noexcept {
  while (tcsetattr(fd, TCSADRAIN, &settings) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Gives the terminal back the settings it had; when it refuses, `program` says so on standard
// error with how to set them right, since the shell that comes next would otherwise start in a
// mode it cannot read keys in. Async-signal-safe, errno kept.
inline void GiveBackTerminalSettings(int fd, const termios& settings,
                                     std::string_view program) noexcept {
  const int savedErrno = errno;
  if (!SetTerminalSettings(fd, settings)) {
    WriteAll(STDERR_FILENO, program);
    WriteAll(STDERR_FILENO,
             ": the terminal's settings could not be given back (Device I/O error); "
             "\"stty sane\" sets them right\n");
  }
  errno = savedErrno;
}

}  // namespace veltro::platform
