#include "platform/host_platform.h"

#include "platform/posix/terminal_platform.h"

namespace veltro::platform {

bool HostHasConsole() {
  return StandardStreamsAreTerminals();
}

std::unique_ptr<Platform> OpenHostPlatform(Files files) {
  return std::make_unique<TerminalPlatform>(std::move(files));
}

}  // namespace veltro::platform
