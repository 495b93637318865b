#pragma once

namespace veltro::testing {

// While it lives, every flock of this test program fails with `error`, as flock does on a
// network file system without a lock daemon (ENOLCK) or one without flock at all; processes
// forked meanwhile fail so too. The program's own flock stands in front of the C library's.
class FailingFlock {
 public:
  explicit FailingFlock(int error);
  ~FailingFlock();
  FailingFlock(const FailingFlock&) = delete;
  FailingFlock& operator=(const FailingFlock&) = delete;
};

}  // namespace veltro::testing
