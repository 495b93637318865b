#include "platform/posix/held_stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "platform/posix/ending_signals.h"

namespace veltro::platform {
namespace {

std::vector<int> arrived;

void Record(int signal) {
  arrived.push_back(signal);
}

// A stop signal that comes while the signals are held takes effect when the hold ends, and
// not before; a hold inside a hold keeps them held until the outer one ends.
TEST(HeldStopSignals, AStopSignalTakesEffectWhenTheHoldEnds) {
  for (const int signal : testing::kSignalsThatEnd) {
    SCOPED_TRACE(signal);
    arrived.clear();
    struct sigaction recording {};
    struct sigaction found {};
    recording.sa_handler = Record;
    sigaction(signal, &recording, &found);
    {
      const HeldStopSignals outer;
      {
        const HeldStopSignals inner;
        raise(signal);
        EXPECT_TRUE(arrived.empty());
      }
      EXPECT_TRUE(arrived.empty());
    }
    EXPECT_EQ(arrived, std::vector<int>{signal});
    sigaction(signal, &found, nullptr);
  }
}

}  // namespace
}  // namespace veltro::platform
