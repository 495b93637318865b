#pragma once

#include <memory>

#include "platform/files.h"
#include "platform/platform.h"

namespace veltro::platform {

// True when the program runs in a console or terminal it can take over (both standard input and
// output).
bool HostHasConsole();

// Takes over the console or terminal; the returned platform gives it back exactly as it was
// found when it is destroyed.
std::unique_ptr<Platform> OpenHostPlatform(Files files);

}  // namespace veltro::platform
