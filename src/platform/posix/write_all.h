#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace veltro::platform {

// Writes all of `bytes` to `fd`, going on after interruptions. False, with errno set, when a
// write fails. Async-signal-safe, so the signal handlers use it too. Header-only, so that the
// host's Files and the terminal share it.
inline bool WriteAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace veltro::platform
