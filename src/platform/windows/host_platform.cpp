#include "platform/host_platform.h"

#include <windows.h>

#include "platform/windows/console_platform.h"

namespace veltro::platform {

std::optional<std::string> HostConsoleProblem() {
  DWORD mode = 0;
  // GetConsoleMode fails on a handle redirected to a file or pipe; the mode is not used.
  if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
      GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
    return std::nullopt;
  }
  return "standard input and standard output must be a console";
}

std::unique_ptr<Console> OpenHostPlatform(PlatformOptions options) {
  return std::make_unique<ConsolePlatform>(options);
}

}  // namespace veltro::platform
