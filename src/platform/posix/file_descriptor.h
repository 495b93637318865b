#pragma once

#include <unistd.h>

#include <utility>

namespace veltro::platform {

// An open file descriptor, closed when its owner goes. Header-only, so that the host's Files
// and the terminal share it.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

  // Hands the descriptor over to the caller, who closes it.
  int Release() noexcept { return std::exchange(fd_, -1); }

  // Closes the descriptor now; false, with errno set, when close reports a failure (a write
  // the file system could not finish). Nothing happens when none is open.
  bool Close() noexcept {
    if (fd_ < 0) return true;
    return close(std::exchange(fd_, -1)) == 0;
  }

 private:
  int fd_ = -1;
};

}  // namespace veltro::platform
