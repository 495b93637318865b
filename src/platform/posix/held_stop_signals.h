#pragma once

#include <array>
#include <csignal>

namespace veltro::platform {

// The signals that end the program, with the report each ends it with: those that a user, a
// terminal or a timer sends and that end a process that does not catch them. The two of a
// failed write that end it too (SIGPIPE, SIGXFSZ) are ignored instead, so that the write
// reports its failure (IgnoreFailedWriteSignals).
struct EndingSignal {
  int signal;
  const char* report;
};
inline constexpr std::array<EndingSignal, 9> kEndingSignals = {{
    {SIGINT, "Interrupted"},
    {SIGTERM, "Terminated"},
    {SIGHUP, "Hangup"},
    {SIGQUIT, "Quit"},
    {SIGUSR1, "User defined signal 1"},
    {SIGUSR2, "User defined signal 2"},
    {SIGALRM, "Alarm clock"},
    {SIGVTALRM, "Virtual timer expired"},
    {SIGPROF, "Profiling timer expired"},
}};

// The ending signals as a set.
inline sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const auto& ending : kEndingSignals) sigaddset(&set, ending.signal);
  return set;
}

// Holds off the signals that end the program while it lives, for a step that must not be cut
// half-way (a file being replaced). A signal that comes meanwhile stays pending and takes
// effect when the object goes, through whatever handles it then (the terminal's handlers, which
// restore the terminal, or the default action). Nests. Header-only, so that the host's Files
// and the terminal share it.
class HeldStopSignals {
 public:
  HeldStopSignals() noexcept {
    const sigset_t stopSignals = StopSignalSet();
    sigprocmask(SIG_BLOCK, &stopSignals, &previous_);
  }
  ~HeldStopSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  HeldStopSignals(const HeldStopSignals&) = delete;
  HeldStopSignals& operator=(const HeldStopSignals&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace veltro::platform
