/*
 * Wraps tcsetattr so that a signal does not leave a mode change undone, and reports a failed
 * restore to the user.
 */
#include "batch/terminal_settings.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/posix/write_all.h"

namespace veltro::batch {

bool SetTerminalSettings(int fd, const termios& settings) {
  // TCSADRAIN first lets written output reach the terminal; a signal during that wait gives EINTR,
  // and the call is repeated.
  while (tcsetattr(fd, TCSADRAIN, &settings) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

void GiveBackTerminalSettings(int fd, const termios& settings) {
  if (SetTerminalSettings(fd, settings)) return;
  const std::string report = std::string(
                                 "veltro-batch: the terminal's settings could not be given "
                                 "back (") +
                             std::strerror(errno) + "); \"stty sane\" sets them right\n";
  platform::WriteAll(STDERR_FILENO, report);
}

}  // namespace veltro::batch
