#include "batch/pause_key.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/posix/pseudo_terminal.h"

namespace veltro::batch {
namespace {

using testing::PseudoTerminal;
using testing::SameSettings;

constexpr int kWaitedStatus = 0;
constexpr int kLeftoverInputStatus = 3;
constexpr int kInterruptedStatus = 4;
constexpr int kPolls = 1000;
constexpr useconds_t kPollMicroseconds = 5'000;

bool Readable(int fd) {
  pollfd watched{fd, POLLIN, 0};
  return poll(&watched, 1, 0) == 1;
}

// "pause" in a child process of its own process group, so that the signals it passes on reach
// only the child; the test types on the pseudo terminal once the wait has set its mode.
class PauseKeyTest : public ::testing::Test {
 protected:
  ~PauseKeyTest() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }

  void StartWaiting(bool ignoreInterrupts = false) {
    found_ = pty_.Settings();
    child_ = fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      setpgid(0, 0);
      if (ignoreInterrupts) signal(SIGINT, SIG_IGN);
      const PauseEnd end = WaitForPauseKey(pty_.terminal());
      if (end == PauseEnd::kInterrupt) _exit(kInterruptedStatus);
      _exit(Readable(pty_.terminal()) ? kLeftoverInputStatus : kWaitedStatus);
    }
    AwaitKeyAtATime();
  }

  // Until the child has switched the terminal to reading a key at a time.
  void AwaitKeyAtATime() const {
    for (int poll = 0; poll < kPolls && (pty_.Settings().c_lflag & ICANON) != 0; ++poll) {
      usleep(kPollMicroseconds);
    }
    ASSERT_EQ(pty_.Settings().c_lflag & (ICANON | ECHO | ISIG), 0u);
  }

  // The child's status once it has ended or stopped; a child that still waits fails the test.
  int AwaitChild() {
    int status = 0;
    pid_t changed = 0;
    for (int poll = 0; poll < kPolls && changed == 0; ++poll) {
      changed = waitpid(child_, &status, WUNTRACED | WNOHANG);
      if (changed == 0) usleep(kPollMicroseconds);
    }
    EXPECT_EQ(changed, child_) << "the wait did not end";
    if (changed == child_ && !WIFSTOPPED(status)) child_ = -1;
    return status;
  }

  PseudoTerminal pty_;
  termios found_{};
  pid_t child_ = -1;
};

TEST_F(PauseKeyTest, AKeyEndsTheWaitDropsTheRestOfItsSequenceAndRestoresTheTerminal) {
  for (const std::string key : {"x", "\r", "\x1b[A", "\x1bOP", "\xc3\xa9"}) {
    SCOPED_TRACE(key);
    StartWaiting();
    pty_.Type(key);
    const int status = AwaitChild();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kWaitedStatus) << "bytes of the key were left for the next";
    EXPECT_TRUE(SameSettings(pty_.Settings(), found_));
  }
}

TEST_F(PauseKeyTest, TheQuitKeyEndsTheProcessWithTheTerminalRestored) {
  StartWaiting();
  pty_.Type("\x1c");
  const int status = AwaitChild();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGQUIT);
  EXPECT_TRUE(SameSettings(pty_.Settings(), found_)) << "the terminal was left without echo";
}

// Ctrl+C ends the wait as an interrupt, so that the batch asks whether to end, also in a
// process that ignores SIGINT.
TEST_F(PauseKeyTest, TheInterruptKeyEndsTheWaitAsAnInterruptWithTheTerminalRestored) {
  for (const bool ignoreInterrupts : {false, true}) {
    SCOPED_TRACE(ignoreInterrupts);
    StartWaiting(ignoreInterrupts);
    pty_.Type("\x03");
    const int status = AwaitChild();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kInterruptedStatus);
    EXPECT_TRUE(SameSettings(pty_.Settings(), found_)) << "the terminal was left without echo";
  }
}

TEST_F(PauseKeyTest, SuspendStopsWithTheTerminalRestoredAndTheWaitGoesOnAfterwards) {
  StartWaiting();
  pty_.Type("\x1a");
  const int stopped = AwaitChild();
  ASSERT_TRUE(WIFSTOPPED(stopped));
  EXPECT_EQ(WSTOPSIG(stopped), SIGTSTP);
  EXPECT_TRUE(SameSettings(pty_.Settings(), found_)) << "the shell gets the terminal back";

  kill(child_, SIGCONT);
  AwaitKeyAtATime();
  pty_.Type("y");
  const int status = AwaitChild();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kWaitedStatus);
  EXPECT_TRUE(SameSettings(pty_.Settings(), found_));
}

TEST_F(PauseKeyTest, WithoutSignalKeysControlCIsAnOrdinaryKey) {
  termios settings = pty_.Settings();
  settings.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  tcsetattr(pty_.terminal(), TCSANOW, &settings);
  StartWaiting();
  pty_.Type("\x03");
  const int status = AwaitChild();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kWaitedStatus);
  EXPECT_TRUE(SameSettings(pty_.Settings(), found_));
}

}  // namespace
}  // namespace veltro::batch
