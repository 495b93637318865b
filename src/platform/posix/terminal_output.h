#pragma once

#include <string_view>

namespace veltro::platform {

// Writes all of `bytes` to `fd`, going on after interruptions; gives up silently when the
// terminal is gone. Async-signal-safe.
void WriteFully(int fd, std::string_view bytes) noexcept;

}  // namespace veltro::platform
