#pragma once

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace veltro::platform {

// The temporary file that a save is writing, named where a signal handler finds it without
// allocating: a signal or a crash that ends the program removes the file, so that the folder is
// left as it was. One save at a time. Header-only, so that the host's Files and the terminal's
// signal handlers share it.
namespace recorded_temporary {
struct Record {
  char path[PATH_MAX] = {};
  volatile std::sig_atomic_t recorded = 0;
};
inline Record record;
}  // namespace recorded_temporary

// Makes the temporary file named by `path` (a mkstemp template, which it then names), recorded
// from before the file exists; the file descriptor, or -1 with errno set.
inline int MakeRecordedTemporaryFile(std::string& path) {
  auto& record = recorded_temporary::record;
  if (path.size() >= sizeof record.path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  record.recorded = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(record.path, path.c_str(), path.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  record.recorded = 1;
  const int fd = mkstemp(record.path);
  if (fd < 0) {
    record.recorded = 0;
  } else {
    path = record.path;
  }
  return fd;
}

// The recorded file was renamed or removed: nothing is left to remove.
inline void ForgetRecordedTemporaryFile() noexcept {
  recorded_temporary::record.recorded = 0;
}

// Removes the recorded file, if any. Async-signal-safe, errno kept.
inline void RemoveRecordedTemporaryFile() noexcept {
  auto& record = recorded_temporary::record;
  if (record.recorded == 0) return;
  const int savedErrno = errno;
  unlink(record.path);
  record.recorded = 0;
  errno = savedErrno;
}

}  // namespace veltro::platform
