#include "platform/host_platform.h"

#include "platform/posix/terminal_platform.h"

namespace veltro::platform {

std::optional<std::string> HostConsoleProblem() {
  return TerminalProblem();
}

std::unique_ptr<Console> OpenHostPlatform(PlatformOptions options) {
  return std::make_unique<TerminalPlatform>(options);
}

}  // namespace veltro::platform
