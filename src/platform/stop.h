#pragma once

#include <stdexcept>
#include <string>

#include "platform/text.h"

namespace veltro::platform {

// A failure the program cannot go on from: the report names the failure ("File not found"),
// `file` the file it happened on (empty when none). The program's main catches it once the
// terminal is given back, tells the user and ends with status 1.
struct StopError : std::runtime_error {
  StopError(std::string report, Text file, std::string advice = {});
  std::string report;
  Text file;
  // An optional hint that follows the report ("menu files need CR LF line ends").
  std::string advice;
};

[[noreturn]] void Stop(std::string report, Text file = {}, std::string advice = {});

}  // namespace veltro::platform
