#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/console.h"

namespace veltro::platform {

// Why the program cannot take over a console or terminal here (standard input and output are
// not one, or it cannot place the cursor), in words for the user; nothing when it can.
std::optional<std::string> HostConsoleProblem();

// Takes over the console or terminal (raw mode, alternate screen, signal handling); the returned
// platform gives it back exactly as it was found when it is destroyed.
std::unique_ptr<Console> OpenHostPlatform(PlatformOptions options);

}  // namespace veltro::platform
