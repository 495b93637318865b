#pragma once

#include <string>

namespace veltro::testing {

// Sets or removes an environment variable of the test process, on POSIX and on Windows alike.
void SetEnvironment(const char* name, const std::string& value);
void UnsetEnvironment(const char* name);

}  // namespace veltro::testing
