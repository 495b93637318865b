#include "failing_flock.h"

#include <dlfcn.h>
#include <sys/file.h>

#include <cerrno>

namespace {

int flockFailure = 0;  // the error every flock fails with; 0 for the C library's flock

}  // namespace

extern "C" int flock(int fd, int operation) noexcept {
  if (flockFailure != 0) {
    errno = flockFailure;
    return -1;
  }
  using Flock = int (*)(int, int);
  static const auto libraryFlock = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
  return libraryFlock(fd, operation);
}

namespace veltro::testing {

FailingFlock::FailingFlock(int error) {
  flockFailure = error;
}

FailingFlock::~FailingFlock() {
  flockFailure = 0;
}

}  // namespace veltro::testing
