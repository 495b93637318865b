#pragma once

#include <termios.h>

#include <csignal>

namespace veltro::platform {

// The terminal's settings as the program found them and as the menu runs with them: raw input
// that still turns Ctrl+C, Ctrl+\ and Ctrl+Z into signals, the alternate screen, no line wrap,
// a hidden cursor and, with `mouse`, mouse reports in the SGR form. Enter and Leave make only
// async-signal-safe calls, so the signal handlers use them too.
class TerminalMode {
 public:
  // Reads the terminal's settings; stops with "Device I/O error" when it cannot.
  TerminalMode(int inputFd, int outputFd, bool mouse);
  // The settings found belong to one terminal and are given back once.
  TerminalMode(const TerminalMode&) = delete;
  TerminalMode& operator=(const TerminalMode&) = delete;

  // False, with nothing sent and the mode not entered, when the terminal refuses the settings.
  bool Enter() noexcept;
  // The settings found, mouse reports off, the normal screen and a visible cursor; nothing
  // when not entered. Settings the terminal refuses are reported on standard error, with how
  // to set them right, as nobody else is left to tell.
  void Leave() noexcept;
  // From now on Leave also clears the normal screen and puts the cursor at its top left.
  void ClearNormalScreenOnLeave() noexcept { clearOnLeave_ = 1; }
  bool entered() const { return entered_ != 0; }
  // False when the terminal's foreground is another process group: the program was put in the
  // background, and the terminal is the shell's. True for a terminal that is not the
  // controlling one. Async-signal-safe.
  bool InForeground() const noexcept;
  // Frames are sent inside synchronized updates: leaving ends one that a signal cut short.
  void SetSynchronizedUpdates(bool on) noexcept { synchronizedUpdates_ = on ? 1 : 0; }

 private:
  int inputFd_;
  int outputFd_;
  bool mouse_;
  termios found_{};
  termios raw_{};
  volatile std::sig_atomic_t entered_ = 0;
  volatile std::sig_atomic_t clearOnLeave_ = 0;
  volatile std::sig_atomic_t synchronizedUpdates_ = 0;
};

}  // namespace veltro::platform
