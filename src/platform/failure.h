#pragma once

#include <string_view>

namespace veltro::platform {

// The kinds of failure that stop the program. Code that reacts to a failure asks for its kind;
// the words a user reads come from FailureReport alone.
enum class Failure {
  kFileNotFound,
  kPathNotFound,
  kPermissionDenied,
  kDiskFull,
  kTooManyFiles,
  kPathFileAccessError,  // a folder, a FIFO or a device where a file is wanted
  kBadFileName,
  kDeviceIoError,
  kInputPastEndOfFile,   // a menu file that ends before the items its count promises
  kSubscriptOutOfRange,  // a menu file whose count is below 1
  kOutOfMemory,
  kConsoleUnusable,
  kHangup,                // the terminal went away
  kInterrupted,           // Ctrl+C or Ctrl+Break on the console
  kRunningBatchReplaced,  // refused: the batch file that is running would be replaced
  kRunningBatchDeleted,   // refused: the batch file that is running would be deleted
  kSignal,                // a signal asked the program to end; its name is the report
  kInternalError,         // a fault of the program itself, not of its files or its terminal
};

// The report DOS gives for `failure` ("File not found"); for kSignal and kInternalError the
// stop adds what it was.
std::string_view FailureReport(Failure failure);

}  // namespace veltro::platform
