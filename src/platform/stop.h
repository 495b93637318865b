#pragma once

#include <stdexcept>
#include <string>

#include "platform/text.h"

namespace veltro::platform {

// A program that a signal ended reports this plus the signal as its exit status, as a shell
// reports its child's.
inline constexpr int kSignalStatusBase = 128;

// A failure the program cannot go on from: the report names the failure ("File not found"),
// `file` the file it happened on (empty when none). The program's main catches it once the
// terminal is given back, tells the user and ends with status 1, or with 128 + the signal for a
// stop that a signal asked for, as a shell reports a program that a signal ended.
struct StopError : std::runtime_error {
  StopError(std::string report, Text file, std::string advice = {});
  std::string report;
  Text file;
  // An optional hint that follows the report ("menu files need CR LF line ends").
  std::string advice;
  // The signal that ended the program (Ctrl+C, a hangup); 0 for a failure.
  int signal = 0;
};

[[noreturn]] void Stop(std::string report, Text file = {}, std::string advice = {});
// The stop that the signal `signal` asks for, with its report ("Interrupted").
[[noreturn]] void StopForSignal(std::string report, int signal);

}  // namespace veltro::platform
