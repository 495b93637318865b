/*
 * Copies the command line into strings, leaving out argv[0]; an argc of 0 gives an empty list.
 */
#include "platform/host_arguments.h"

namespace veltro::platform {

std::vector<std::string> HostArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace veltro::platform
