#include "platform/posix/terminal_mode.h"

#include <unistd.h>

#include <cerrno>

#include "platform/posix/synchronized_updates.h"
#include "platform/posix/terminal_handover.h"
#include "platform/posix/write_all.h"
#include "platform/stop.h"

namespace veltro::platform {
namespace {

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
  const bool set = SetTerminalSettings(inputFd_, raw_);
  if (set) {
    WriteAll(outputFd_, kTakeOverBytes);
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
  WriteAll(outputFd_, kGiveBackBytes);
  if (clearOnLeave_ != 0) WriteAll(outputFd_, kClearNormalScreenBytes);
  GiveBackTerminalSettings(inputFd_, found_, "veltro");
  errno = savedErrno;
}

bool TerminalMode::InForeground() const noexcept {
  const int savedErrno = errno;
  const pid_t foreground = tcgetpgrp(inputFd_);
  errno = savedErrno;
  return foreground <= 0 || foreground == getpgrp();
}

}  // namespace veltro::platform
