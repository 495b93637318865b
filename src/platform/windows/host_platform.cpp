#include "platform/host_platform.h"

#include <windows.h>

#include "platform/windows/console_platform.h"

namespace veltro::platform {

bool HostHasConsole() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
         GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

std::unique_ptr<Platform> OpenHostPlatform(Files files) {
  return std::make_unique<ConsolePlatform>(std::move(files));
}

}  // namespace veltro::platform
