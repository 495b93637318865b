#pragma once

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace veltro::testing {

// A pseudo terminal for tests of the terminal's modes: the program's side is `terminal`, the
// test reads what was sent to it from the other side.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    controller_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (controller_ < 0 || grantpt(controller_) != 0 || unlockpt(controller_) != 0) {
      throw std::runtime_error("no pseudo terminal");
    }
    terminal_ = open(ptsname(controller_), O_RDWR | O_NOCTTY);
    if (terminal_ < 0) throw std::runtime_error("cannot open the pseudo terminal");
    fcntl(controller_, F_SETFL, fcntl(controller_, F_GETFL) | O_NONBLOCK);
    // Typed keys are not echoed, so that the output holds only what the program sent.
    termios settings = Settings();
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(terminal_, TCSANOW, &settings);
  }
  ~PseudoTerminal() {
    close(terminal_);
    close(controller_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int terminal() const { return terminal_; }
  // The path of the terminal's device, for a process that makes it its controlling terminal.
  std::string name() const { return ptsname(controller_); }
  // The other side, non-blocking: what is written there is typed, what the program sent is read.
  int controller() const { return controller_; }

  // Everything sent to the terminal since the last call.
  std::string TakeOutput() const {
    std::string output;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(controller_, buffer, sizeof buffer)) > 0) {
      output.append(buffer, static_cast<size_t>(got));
    }
    return output;
  }

  // Types `bytes` on the terminal's keyboard.
  void Type(const std::string& bytes) const {
    if (write(controller_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("cannot type on the pseudo terminal");
    }
  }

  termios Settings() const {
    termios settings{};
    tcgetattr(terminal_, &settings);
    return settings;
  }

 private:
  int controller_ = -1;
  int terminal_ = -1;
};

// What the terminal is sent when the program takes it over, and when it gives it back.
inline constexpr const char* kEnterBytes = "\x1b[?1049h\x1b[?7l\x1b[?25l";
inline constexpr const char* kLeaveBytes = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[H\x1b[2J\x1b[?1049l";
// Mouse reports on after the take-over, and off before the give-back.
inline constexpr const char* kMouseOnBytes = "\x1b[?1000h\x1b[?1006h";
inline constexpr const char* kMouseOffBytes = "\x1b[?1006l\x1b[?1000l";

inline bool SameSettings(const termios& a, const termios& b) {
  for (int i = 0; i < NCCS; ++i) {
    if (a.c_cc[i] != b.c_cc[i]) return false;
  }
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag;
}

}  // namespace veltro::testing
