/*
 * Maps each Failure to the words a user reads. The table holds one row per enumerator in the order
 * of the enumeration, which a check at compile time proves, so FailureReport needs no search and
 * no fallback.
 */
#include "platform/failure.h"

#include <array>
#include <cstddef>

namespace veltro::platform {
namespace {

struct FailureText {
  Failure failure;
  std::string_view report;
};

// A new enumerator needs its row at the same place here, and kInternalError must stay the last in
// both.
constexpr std::array kFailureTexts = {
    FailureText{Failure::kFileNotFound, "File not found"},
    FailureText{Failure::kPathNotFound, "Path not found"},
    FailureText{Failure::kPermissionDenied, "Permission denied"},
    FailureText{Failure::kDiskFull, "Disk full"},
    FailureText{Failure::kTooManyFiles, "Too many files"},
    FailureText{Failure::kPathFileAccessError, "Path/File access error"},
    FailureText{Failure::kBadFileName, "Bad file name"},
    FailureText{Failure::kDeviceIoError, "Device I/O error"},
    FailureText{Failure::kInputPastEndOfFile, "Input past end of file"},
    FailureText{Failure::kSubscriptOutOfRange, "Subscript out of range"},
    FailureText{Failure::kOutOfMemory, "Out of memory"},
    FailureText{Failure::kConsoleUnusable, "Cannot use the console"},
    FailureText{Failure::kHangup, "Hangup"},
    FailureText{Failure::kInterrupted, "Interrupted"},
    FailureText{Failure::kRunningBatchReplaced,
                "Refused to replace the batch file that is running"},
    FailureText{Failure::kRunningBatchDeleted, "Refused to delete the batch file that is running"},
    FailureText{Failure::kSignal, "Ended by a signal"},
    FailureText{Failure::kInternalError, "Internal error"},
};

// Each failure has its row, in the order of the enumeration, so a lookup is an index.
constexpr bool RowsFollowTheEnumeration() {
  for (size_t row = 0; row < kFailureTexts.size(); ++row) {
    if (static_cast<size_t>(kFailureTexts[row].failure) != row) return false;
  }
  // The loop alone would pass a table that lacks its last rows; comparing with the last enumerator
  // catches that.
  return static_cast<size_t>(Failure::kInternalError) + 1 == kFailureTexts.size();
}
static_assert(RowsFollowTheEnumeration());

}  // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view FailureReport(Failure failure) {
  return kFailureTexts[static_cast<size_t>(failure)].report;
}

}  // namespace veltro::platform
