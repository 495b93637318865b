/*
 * Wraps the C runtime's environment calls, with one pair of definitions for each platform.
 */
#include "support/environment.h"

#include <stdlib.h>

namespace veltro::testing {

#ifdef _WIN32
void SetEnvironment(const char* name, const std::string& value) {
  _putenv_s(name, value.c_str());
}
void UnsetEnvironment(const char* name) {
  // An empty value makes `_putenv_s` remove the variable.
  _putenv_s(name, "");
}
#else
void SetEnvironment(const char* name, const std::string& value) {
  // The 1 replaces a value already set.
  setenv(name, value.c_str(), 1);
}
void UnsetEnvironment(const char* name) {
  unsetenv(name);
}
#endif

}  // namespace veltro::testing
