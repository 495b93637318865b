#include "platform/posix/terminal_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>

#include "platform/posix/ending_signals.h"
#include "platform/posix/held_stop_signals.h"
#include "platform/posix/pseudo_terminal.h"
#include "platform/posix/recorded_temporary_file.h"
#include "platform/posix/terminal_mode.h"
#include "platform/stop.h"
#include "support/host_folder.h"

namespace veltro::platform {
namespace {

using testing::PseudoTerminal;
using testing::SameSettings;

using testing::kEnterBytes;
using testing::kLeaveBytes;
using testing::kMouseOffBytes;
using testing::kMouseOnBytes;

bool Readable(int fd) {
  pollfd watched{fd, POLLIN, 0};
  return poll(&watched, 1, 0) == 1;
}

TEST(TerminalMode, EnterMakesInputRawButKeepsSignalsAndLeaveRestoresExactly) {
  PseudoTerminal pty;
  const termios found = pty.Settings();
  TerminalMode mode(pty.terminal(), pty.terminal(), false);
  EXPECT_FALSE(mode.entered());

  mode.Enter();
  EXPECT_TRUE(mode.entered());
  const termios raw = pty.Settings();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | IEXTEN), 0u);
  EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl+C and Ctrl+Z must still be signals";
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(pty.TakeOutput(), kEnterBytes);

  mode.Leave();
  EXPECT_FALSE(mode.entered());
  EXPECT_TRUE(SameSettings(pty.Settings(), found));
  const std::string left = pty.TakeOutput();
  EXPECT_EQ(left, kLeaveBytes);
  // On a terminal without an alternate screen, what follows starts on a blank screen at home.
  EXPECT_LT(left.find("\x1b[H\x1b[2J"), left.find("\x1b[?1049l"));

  mode.Leave();
  EXPECT_EQ(pty.TakeOutput(), "") << "leaving twice sends nothing";
}

// A terminal that refuses the settings: entering sends nothing and says so; leaving still
// leaves the screen modes and tells the user how to set the settings right. The descriptor of
// the terminal's input is closed under the mode to make it refuse them.
TEST(TerminalMode, SettingsTheTerminalRefusesAreReported) {
  PseudoTerminal pty;
  const int input = dup(pty.terminal());
  ASSERT_GE(input, 0);
  TerminalMode refused(input, pty.terminal(), false);
  close(input);
  EXPECT_FALSE(refused.Enter());
  EXPECT_FALSE(refused.entered());
  EXPECT_EQ(pty.TakeOutput(), "");

  const int enteredInput = dup(pty.terminal());
  ASSERT_GE(enteredInput, 0);
  TerminalMode mode(enteredInput, pty.terminal(), false);
  ASSERT_TRUE(mode.Enter());
  pty.TakeOutput();
  close(enteredInput);
  ::testing::internal::CaptureStderr();
  mode.Leave();
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(mode.entered());
  EXPECT_EQ(pty.TakeOutput(), kLeaveBytes);
  EXPECT_EQ(report,
            "veltro: the terminal's settings could not be given back (Device I/O error); \"stty "
            "sane\" sets them right\n");
}

TEST(TerminalMode, WithTheMouseReportsGoOnAfterTheTakeOverAndOffBeforeTheGiveBack) {
  PseudoTerminal pty;
  TerminalMode mode(pty.terminal(), pty.terminal(), true);
  mode.Enter();
  EXPECT_EQ(pty.TakeOutput(), std::string(kEnterBytes) + kMouseOnBytes);
  mode.Leave();
  EXPECT_EQ(pty.TakeOutput(), std::string(kMouseOffBytes) + kLeaveBytes);
  mode.Leave();
  EXPECT_EQ(pty.TakeOutput(), "");
}

TEST(TerminalSignals, EndingSignalsNameTheirReport) {
  const std::array<const char*, testing::kSignalsThatEnd.size()> reports = {
      "Interrupted",
      "Terminated",
      "Hangup",
      "Quit",
      "User defined signal 1",
      "User defined signal 2",
      "Alarm clock",
      "Virtual timer expired",
      "Profiling timer expired"};
  for (size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(StopReportFor(testing::kSignalsThatEnd[i]), reports[i]);
  }
}

// Without a file descriptor left for the wake-up pipe the program stops as it does for a file
// it cannot open, not with an internal error.
TEST(TerminalSignals, WithoutFileDescriptorsLeftStopsWithTooManyFiles) {
  PseudoTerminal pty;
  TerminalMode mode(pty.terminal(), pty.terminal(), false);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The lowest free descriptor becomes the limit: every one below it is open.
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &limit);
    try {
      const TerminalSignals signals(mode);
    } catch (const StopError& stop) {
      _exit(stop.failure == Failure::kTooManyFiles ? 0 : 2);
    } catch (...) {
      _exit(3);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no stop, 2: another failure, 3: not a stop";
}

// The terminal's mode with the mouse on: each signal that gives the terminal back turns mouse
// reports off, and continuing turns them on again.
const std::string kTakeOver = std::string(kEnterBytes) + kMouseOnBytes;
const std::string kGiveBack = std::string(kMouseOffBytes) + kLeaveBytes;

class TerminalSignalsTest : public ::testing::Test {
 protected:
  TerminalSignalsTest() { mode.Enter(); }

  PseudoTerminal pty;
  const termios found = pty.Settings();
  TerminalMode mode{pty.terminal(), pty.terminal(), true};
  TerminalSignals signals{mode};
};

TEST_F(TerminalSignalsTest, AnEndingSignalDuringTheWaitWakesItAndLeavesTheEndToIt) {
  for (const int ending : testing::kSignalsThatEnd) {
    signals.SetWaiting(true);
    raise(ending);
    signals.SetWaiting(false);
    EXPECT_TRUE(Readable(signals.wakeFd()));
    const ReceivedSignals received = signals.TakeReceived();
    EXPECT_EQ(received.ending, ending);
    EXPECT_FALSE(received.redraw);
    EXPECT_FALSE(Readable(signals.wakeFd()));
    EXPECT_TRUE(mode.entered());
  }
}

TEST_F(TerminalSignalsTest, AResizeAsksForARedraw) {
  raise(SIGWINCH);
  const ReceivedSignals received = signals.TakeReceived();
  EXPECT_TRUE(received.redraw);
  EXPECT_EQ(received.ending, 0);
  EXPECT_FALSE(signals.TakeReceived().redraw);
}

TEST_F(TerminalSignalsTest, ContinuingEntersTheModeAgainAndAsksForARedraw) {
  mode.Leave();
  pty.TakeOutput();
  raise(SIGCONT);
  EXPECT_TRUE(mode.entered());
  EXPECT_EQ(pty.TakeOutput(), kTakeOver);
  EXPECT_TRUE(signals.TakeReceived().redraw);
}

TEST_F(TerminalSignalsTest, RestoreTerminalLeavesTheModeAndPutsTheHandlersBack) {
  struct sigaction before {};
  signals.RestoreTerminal();
  EXPECT_FALSE(mode.entered());
  EXPECT_TRUE(SameSettings(pty.Settings(), found));
  sigaction(SIGCONT, nullptr, &before);
  EXPECT_EQ(before.sa_handler, SIG_DFL);
  raise(SIGCONT);
  EXPECT_FALSE(mode.entered()) << "a restored terminal stays restored";
  signals.RestoreTerminal();
}

TEST_F(TerminalSignalsTest, AnEndingSignalAtAnyOtherMomentRestoresTheTerminalAndEnds) {
  for (const int ending : testing::kSignalsThatEnd) {
    pty.TakeOutput();
    EXPECT_EXIT(raise(ending), ::testing::KilledBySignal(ending), "");
    EXPECT_TRUE(SameSettings(pty.Settings(), found));
    EXPECT_EQ(pty.TakeOutput(), kGiveBack) << StopReportFor(ending);
  }
}

// Deeper than any stack: the recursion overflows it.
volatile int bottomDepth = -1;
[[gnu::noinline]] int Recurse(int depth) {
  if (depth == bottomDepth) return 0;
  volatile char frame[256] = {};
  frame[0] = static_cast<char>(depth);
  return Recurse(depth + 1) + frame[0];
}

// No core file is left by a death test.
void NoCoreDump() {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

// A crash of the program's own ends it with its own signal once the terminal is given back and
// the temporary file of a save removed: a bad pointer, a stack overflow (on the handlers' own
// stack), an abort as a failed assert ends, and std::terminate, whose report still comes.
TEST_F(TerminalSignalsTest, ACrashGivesTheTerminalBackRemovesTheSavesFileAndEndsWithItsSignal) {
  testing::TemporaryFolder folder;
  const std::string temporary = (folder.path() / ".veltro-1-XXXXXX").string();
  struct Crash {
    void (*crash)();
    int signal;
    const char* report;
  };
  const Crash crashes[] = {
      {[] { *static_cast<volatile int*>(nullptr) = 1; }, SIGSEGV, ""},
      {[] { std::exit(Recurse(0)); }, SIGSEGV, ""},
      {[] { std::abort(); }, SIGABRT, ""},
      {[] { std::terminate(); }, SIGABRT, "terminate called"},
  };
  for (const auto& [crash, signal, report] : crashes) {
    pty.TakeOutput();
    EXPECT_EXIT(
        {
          NoCoreDump();
          std::string path = temporary;
          if (MakeRecordedTemporaryFile(path) < 0) std::exit(1);
          crash();
        },
        ::testing::KilledBySignal(signal), report);
    EXPECT_TRUE(SameSettings(pty.Settings(), found));
    EXPECT_EQ(pty.TakeOutput(), kGiveBack) << strsignal(signal);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "the save's file is left";
  }
}

// The crash's signal ends the process with its default action: with its core dump, where the
// system writes core dumps to a file (not to a program, which may keep them or not).
TEST_F(TerminalSignalsTest, ACrashKeepsItsCoreDump) {
  std::ifstream patternFile("/proc/sys/kernel/core_pattern");
  std::string pattern;
  std::getline(patternFile, pattern);
  if (pattern.empty() || pattern.front() == '|') GTEST_SKIP() << "core dumps go to a program";
  testing::TemporaryFolder folder;
  pty.TakeOutput();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr rlim_t kCoreLimit = rlim_t{1} << 30;
    const rlimit core{kCoreLimit, kCoreLimit};
    if (chdir(folder.path().c_str()) != 0 || setrlimit(RLIMIT_CORE, &core) != 0) _exit(1);
    *static_cast<volatile int*>(nullptr) = 1;
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_TRUE(WCOREDUMP(status));
  EXPECT_EQ(pty.TakeOutput(), kGiveBack);
}

// A save holds the ending signals off: the one that came during it restores the terminal and
// ends the program once the save is over, and not before.
TEST_F(TerminalSignalsTest, AnEndingSignalDuringASaveTakesEffectWhenTheSaveIsOver) {
  pty.TakeOutput();
  EXPECT_EXIT(
      {
        const HeldStopSignals save;
        raise(SIGTERM);
        std::fputs(mode.entered() ? "the save went on in the mode" : "left too early", stderr);
      },
      ::testing::KilledBySignal(SIGTERM), "the save went on in the mode");
  EXPECT_TRUE(SameSettings(pty.Settings(), found));
  EXPECT_EQ(pty.TakeOutput(), kGiveBack);
}

// The pipe that wakes the key wait is never inherited by a program started, and never blocks
// the signal handler that writes to it.
TEST_F(TerminalSignalsTest, TheWakePipeIsClosedOnExecAndDoesNotBlock) {
  EXPECT_NE(fcntl(signals.wakeFd(), F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_NE(fcntl(signals.wakeFd(), F_GETFL) & O_NONBLOCK, 0);
}

TEST_F(TerminalSignalsTest, CtrlZRestoresTheTerminalStopsAndComesBackInTheMode) {
  pty.TakeOutput();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setpgid(0, 0);  // a group of its own, whose stop signals are not discarded as orphaned
    raise(SIGTSTP);
    _exit(mode.entered() && signals.TakeReceived().redraw ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(SameSettings(pty.Settings(), found));
  EXPECT_EQ(pty.TakeOutput(), kGiveBack);

  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(pty.TakeOutput(), kTakeOver);
  EXPECT_EQ(pty.Settings().c_lflag & ICANON, 0u);
}

}  // namespace
}  // namespace veltro::platform
