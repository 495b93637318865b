#pragma once

#include <array>
#include <csignal>

namespace veltro::testing {

// Every signal that ends a process which does not catch it and that a user, a terminal or a
// timer sends: the program gives the terminal back on each and lets none cut a save half-way.
inline constexpr std::array kSignalsThatEnd = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                               SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF};

}  // namespace veltro::testing
