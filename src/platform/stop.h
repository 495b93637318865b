#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/failure.h"
#include "platform/text.h"

namespace veltro::platform {

// A program that a signal ended reports this plus the signal as its exit status, as a shell
// reports its child's.
inline constexpr int kSignalStatusBase = 128;

// A failure the program cannot go on from: `failure` says what kind it is, `report` is what the
// user reads of it ("File not found"), `file` the file it happened on (empty when none). The
// program's main catches it once the terminal is given back, tells the user and ends with
// status 1, or with 128 + the signal for a stop that a signal asked for, as a shell reports a
// program that a signal ended.
struct StopError : std::runtime_error {
  StopError(Failure failure, Text file, std::string advice = {});
  Failure failure;
  std::string report;
  Text file;
  // An optional hint that follows the report ("menu files need CR LF line ends").
  std::string advice;
  // The signal that ended the program (Ctrl+C, a hangup); 0 for a failure.
  int signal = 0;
};

[[noreturn]] void Stop(Failure failure, Text file = {}, std::string advice = {});
// The stop that the signal `signal` asks for, reported by the signal's name ("Interrupted").
[[noreturn]] void StopForSignal(std::string name, int signal);
// The stop for an exception that no code of the program raised on purpose: a failed allocation
// is "Out of memory", a StopError stays what it is, anything else is an internal error that
// names what() it was, so that a fault of the program never reads like a fault of a file.
StopError StopForException(const std::exception_ptr& exception);

}  // namespace veltro::platform
