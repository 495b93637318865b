/*
 * Repeats write on whatever is left, since one call may take only part of the bytes.
 */
#include "platform/posix/terminal_output.h"

#include <unistd.h>

#include <cerrno>

namespace veltro::platform {

void WriteFully(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // Zero also ends the loop, which could otherwise spin without progress.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace veltro::platform
