#include "platform/posix/terminal_mode.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/posix/synchronized_updates.h"
#include "platform/posix/write_all.h"
#include "platform/stop.h"

namespace veltro::platform {
namespace {

// Taking the terminal over: the menu draws on a screen of its own, which leaving gives back.
constexpr std::string_view kEnterBytes =
    "\x1b[?1049h"  // the alternate screen, the user's own kept aside
    "\x1b[?7l"     // no auto-wrap: the bottom right cell is written without a scroll
    "\x1b[?25l";   // the cursor hidden
// Presses and releases of the buttons and the wheel's notches, reported in the SGR form.
constexpr std::string_view kMouseOnBytes =
    "\x1b[?1000h"   // button presses and releases reported
    "\x1b[?1006h";  // in the SGR form, which has no limit on the column
constexpr std::string_view kMouseOffBytes =
    "\x1b[?1006l"   // the SGR form off
    "\x1b[?1000l";  // no more button reports
// The screen is cleared before the alternate screen is left: a terminal that has none (the
// Linux console) would otherwise show what comes next over the menu's last picture.
constexpr std::string_view kLeaveBytes =
    "\x1b[0m"       // the default colours
    "\x1b[?25h"     // the cursor shown
    "\x1b[?7h"      // wrap at the end of the line again
    "\x1b[H"        // the cursor home
    "\x1b[2J"       // the screen cleared
    "\x1b[?1049l";  // the user's own screen back
constexpr std::string_view kClearNormalScreen =
    "\x1b[H"    // the cursor home
    "\x1b[2J";  // the screen cleared

constexpr std::string_view kSettingsNotGivenBack =
    "veltro: the terminal's settings could not be given back (Device I/O error); "
    "\"stty sane\" sets them right\n";

// tcsetattr, once more when a signal cut it short; false when the terminal refuses.
bool SetSettings(int fd, const termios& settings) {
  while (tcsetattr(fd, TCSADRAIN, &settings) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

termios RawFrom(termios settings) {
  settings.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  settings.c_cflag |= CS8;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

}  // namespace

TerminalMode::TerminalMode(int inputFd, int outputFd, bool mouse)
    : inputFd_(inputFd), outputFd_(outputFd), mouse_(mouse) {
  if (tcgetattr(inputFd_, &found_) != 0) Stop(Failure::kDeviceIoError);
  raw_ = RawFrom(found_);
}

bool TerminalMode::Enter() noexcept {
  const int savedErrno = errno;
  const bool set = SetSettings(inputFd_, raw_);
  if (set) {
    WriteAll(outputFd_, kEnterBytes);
    if (mouse_) WriteAll(outputFd_, kMouseOnBytes);
    entered_ = 1;
  }
  errno = savedErrno;
  return set;
}

void TerminalMode::Leave() noexcept {
  if (entered_ == 0) return;
  const int savedErrno = errno;
  entered_ = 0;
  if (synchronizedUpdates_ != 0) WriteAll(outputFd_, kEndSynchronizedUpdate);
  if (mouse_) WriteAll(outputFd_, kMouseOffBytes);
  WriteAll(outputFd_, kLeaveBytes);
  if (clearOnLeave_ != 0) WriteAll(outputFd_, kClearNormalScreen);
  if (!SetSettings(inputFd_, found_)) WriteAll(STDERR_FILENO, kSettingsNotGivenBack);
  errno = savedErrno;
}

}  // namespace veltro::platform
