#include "platform/posix/terminal_platform.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include "platform/stop.h"

#include "platform/posix/ending_signals.h"
#include "platform/posix/pseudo_terminal.h"
#include "support/key_printer.h"

namespace veltro::platform {
namespace {

using testing::PseudoTerminal;
using testing::SameSettings;

using testing::kEnterBytes;
using testing::kLeaveBytes;
using testing::kMouseOffBytes;
using testing::kMouseOnBytes;
// A clear follows the colours it clears in.
constexpr const char* kClear = "m\x1b[2J";

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Starts `body` in a child process whose standard input and output are the pseudo terminal,
// with five seconds to end; it exits with status 0 when `body` returns true, else 1. The child
// is in no multiplexer, also when the tests run in tmux or GNU screen.
template <typename Body>
pid_t StartOnTerminal(const PseudoTerminal& pty, Body body) {
  const pid_t child = fork();
  if (child == 0) {
    unsetenv("STY");
    unsetenv("TMUX");
    dup2(pty.terminal(), STDIN_FILENO);
    dup2(pty.terminal(), STDOUT_FILENO);
    alarm(5);
    _exit(body() ? 0 : 1);
  }
  return child;
}

// Whether the process sleeps, as it does in the wait for a key: /proc/PID/stat gives its state
// after the parenthesis that closes its name. Without /proc it never seems to.
bool Sleeps(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t nameEnd = line.rfind(')');
  return nameEnd != std::string::npos && line.compare(nameEnd, 3, ") S") == 0;
}

// Runs `body` as StartOnTerminal does and returns its exit status (-1 when it did not exit).
template <typename Body>
int RunOnTerminal(const PseudoTerminal& pty, Body body) {
  const pid_t child = StartOnTerminal(pty, body);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(TerminalPlatform, KeysComeFromTheTerminalAndTheTerminalIsRestoredAfterwards) {
  PseudoTerminal pty;
  const termios found = pty.Settings();
  pty.Type("\x1b[Aa\x1b");
  const int status = RunOnTerminal(pty, [] {
    if (!StandardStreamsAreTerminals()) return false;
    TerminalPlatform terminal;
    terminal.screen().Write("Hi");
    const bool keys = terminal.WaitKey() == keys::kUp && terminal.WaitKey() == OrdinaryKey('a') &&
                      terminal.WaitKey() == keys::kEscape;
    terminal.Restore();
    terminal.Restore();
    return keys;
  });
  EXPECT_EQ(status, 0);
  const std::string output = pty.TakeOutput();
  EXPECT_EQ(output.rfind(kEnterBytes, 0), 0u) << "enters the terminal's mode first";
  EXPECT_EQ(Count(output, kClear), 1);
  EXPECT_NE(output.find("Hi"), std::string::npos);
  EXPECT_EQ(Count(output, kLeaveBytes), 1) << "restored once, however often asked";
  EXPECT_EQ(output.substr(output.size() - std::string(kLeaveBytes).size()), kLeaveBytes);
  EXPECT_TRUE(SameSettings(pty.Settings(), found));
}

TEST(TerminalPlatform, ALaunchClearsTheNormalScreenAfterLeavingTheMenusScreen) {
  PseudoTerminal pty;
  const int status = RunOnTerminal(pty, [] {
    TerminalPlatform terminal;
    terminal.Present();
    terminal.ClearScreenForLaunch();
    terminal.Restore();
    return true;
  });
  EXPECT_EQ(status, 0);
  const std::string output = pty.TakeOutput();
  const std::string ending = std::string(kLeaveBytes) + "\x1b[H\x1b[2J";
  ASSERT_GE(output.size(), ending.size());
  EXPECT_EQ(output.substr(output.size() - ending.size()), ending);
}

// Only browsing asks for the mouse; every other wait for a key drops it. The terminal's reports
// are neither.
TEST(TerminalPlatform, WaitKeyDropsMouseEventsAndWaitInputDeliversThem) {
  PseudoTerminal pty;
  pty.Type("\x1b[<0;5;6Mx\x1b[M`!!\x1b[<65;7;8M\x1b[?62;22cy");
  const int status = RunOnTerminal(pty, [] {
    TerminalPlatform terminal;
    if (terminal.WaitKey() != OrdinaryKey('x')) return false;
    const Input wheelUp = terminal.WaitInput();
    const Input wheelDown = terminal.WaitInput();
    const auto* up = std::get_if<MouseEvent>(&wheelUp);
    const auto* down = std::get_if<MouseEvent>(&wheelDown);
    return up != nullptr && up->action == MouseAction::kWheelUp && down != nullptr &&
           down->action == MouseAction::kWheelDown && down->row == 8 && down->column == 7 &&
           down->milliseconds >= up->milliseconds && up->milliseconds > 0 &&
           terminal.WaitInput() == Input(OrdinaryKey('y'));
  });
  EXPECT_EQ(status, 0);
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(TerminalPlatform, MouseReportsAreOnWhileItRunsAndOffAfterwards) {
  PseudoTerminal pty;
  pty.Type("a");
  EXPECT_EQ(RunOnTerminal(pty,
                          [] {
                            TerminalPlatform terminal;
                            return terminal.WaitKey() == OrdinaryKey('a');
                          }),
            0);
  const std::string output = pty.TakeOutput();
  EXPECT_EQ(output.rfind(std::string(kEnterBytes) + kMouseOnBytes, 0), 0u);
  EXPECT_EQ(Count(output, kMouseOnBytes), 1);
  EXPECT_EQ(Count(output, kMouseOffBytes), 1);
  EXPECT_TRUE(EndsWith(output, std::string(kMouseOffBytes) + kLeaveBytes));
}

TEST(TerminalPlatform, WithoutTheMouseNoMouseReportIsAskedFor) {
  PseudoTerminal pty;
  pty.Type("a");
  EXPECT_EQ(RunOnTerminal(pty,
                          [] {
                            TerminalPlatform terminal(PlatformOptions{false});
                            return terminal.WaitKey() == OrdinaryKey('a');
                          }),
            0);
  const std::string output = pty.TakeOutput();
  EXPECT_EQ(output.find("\x1b[?1000"), std::string::npos);
  EXPECT_EQ(output.find("\x1b[?1006"), std::string::npos);
  EXPECT_TRUE(EndsWith(output, kLeaveBytes));
}

// An ending signal while the menu waits for a key stops it with the signal's report; the stop
// gives the terminal back, mouse reports off.
TEST(TerminalPlatform, AnEndingSignalDuringTheWaitStopsWithTheMouseOff) {
  for (const int ending : testing::kSignalsThatEnd) {
    PseudoTerminal pty;
    const pid_t child = StartOnTerminal(pty, [ending] {
      TerminalPlatform terminal;
      try {
        terminal.WaitKey();
      } catch (const StopError& stop) {
        terminal.Restore();
        return stop.report == StopReportFor(ending);
      }
      return false;
    });
    std::string output;
    for (int wait = 0; wait < 1000 && output.find(kClear) == std::string::npos; ++wait) {
      usleep(10000);
      output += pty.TakeOutput();
    }
    // The frame comes just before the wait: the signal goes once the child sleeps in it.
    for (int wait = 0; wait < 1000 && !Sleeps(child); ++wait) usleep(1000);
    kill(child, ending);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << StopReportFor(ending);
    output += pty.TakeOutput();
    EXPECT_TRUE(EndsWith(output, std::string(kMouseOffBytes) + kLeaveBytes))
        << StopReportFor(ending);
  }
}

// Runs a terminal that shows "Hi", waits for the key x and then shows "Yo", on a terminal that
// answers the synchronized update query with `answer` before it starts; returns what the
// program sent.
std::string FramesWithAnswer(const std::string& answer, const char* term = "xterm-256color") {
  PseudoTerminal pty;
  pty.Type(answer + "x");
  const int status = RunOnTerminal(pty, [term] {
    setenv("TERM", term, 1);
    TerminalPlatform terminal;
    terminal.screen().Write("Hi");
    if (terminal.WaitKey() != OrdinaryKey('x')) return false;
    terminal.screen().Write("Yo");
    terminal.Present();
    return true;
  });
  EXPECT_EQ(status, 0) << "the answer was taken for a key";
  return pty.TakeOutput();
}

constexpr const char* kQuery = "\x1b[?2026$p\x1b[c";
constexpr const char* kBegin = "\x1b[?2026h";
constexpr const char* kEnd = "\x1b[?2026l";

// The first frame goes out at once, without waiting for the answer; every frame after the
// answer is inside a synchronized update.
TEST(TerminalPlatform, ATerminalWithSynchronizedUpdatesGetsTheFramesAfterItsAnswerInsideOne) {
  for (const std::string answer : {"\x1b[?2026;2$y\x1b[?62;22c", "\x1b[?2026;1$y"}) {
    const std::string output = FramesWithAnswer(answer);
    EXPECT_EQ(output.find(std::string(kEnterBytes) + kMouseOnBytes + kQuery), 0u);
    EXPECT_EQ(Count(output, kBegin), 1) << "the frame after the answer";
    EXPECT_EQ(Count(output, kEnd), 2) << "that frame, and leaving";
    EXPECT_LT(output.find(kClear), output.find(kBegin));
    EXPECT_LT(output.find("Hi"), output.find(kBegin));
    EXPECT_LT(output.find(kBegin), output.find("Yo"));
    EXPECT_LT(output.find("Yo"), output.rfind(kEnd));
  }
}

TEST(TerminalPlatform, ATerminalWithoutSynchronizedUpdatesGetsPlainFrames) {
  for (const std::string answer : {"\x1b[?62;22c", "\x1b[?2026;0$y\x1b[?62;22c", ""}) {
    const std::string output = FramesWithAnswer(answer);
    EXPECT_NE(output.find(kQuery), std::string::npos);
    EXPECT_EQ(output.find(kBegin), std::string::npos) << answer;
    EXPECT_NE(output.find("Yo"), std::string::npos);
  }
  const std::string console = FramesWithAnswer("", "linux");
  EXPECT_EQ(console.find("2026"), std::string::npos) << "the Linux console is not asked";
}

// Runs of one character go out as repeats (CSI n b) only once the device attributes show a
// terminal that repeats, never in the first frame, which goes out before the answer is read.
TEST(TerminalPlatform, RepeatsFollowTheDeviceAttributesFromTheFrameAfterTheAnswer) {
  const std::pair<const char*, bool> cases[] = {
      {"\x1b[?2026;0$y\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", true},  // xterm
      {"\x1b[?1;2c", false},                                           // urxvt, screen, tmux
      {"", false},                                                     // no answer
  };
  for (const auto& [answer, repeats] : cases) {
    PseudoTerminal pty;
    pty.Type(std::string(answer) + "x");
    const int status = RunOnTerminal(pty, [] {
      setenv("TERM", "xterm-256color", 1);
      TerminalPlatform terminal;
      terminal.screen().Write(std::string(30, '='));
      if (terminal.WaitKey() != OrdinaryKey('x')) return false;
      terminal.screen().Locate(3, 1, false);
      terminal.screen().Write(std::string(30, '-'));
      terminal.Present();
      return true;
    });
    EXPECT_EQ(status, 0);
    const std::string output = pty.TakeOutput();
    const size_t secondFrame = output.find('-');
    ASSERT_NE(secondFrame, std::string::npos);
    EXPECT_NE(output.find("=============================="), std::string::npos)
        << "the first frame writes the run out: " << answer;
    EXPECT_EQ(output.find("-\x1b[29b") != std::string::npos, repeats) << answer;
  }
}

// The first frame does not wait for an answer that does not come; one that comes later counts
// from the next frame on, and is never a key.
TEST(TerminalPlatform, ALateAnswerCountsFromTheNextFrameOn) {
  PseudoTerminal pty;
  const pid_t child = StartOnTerminal(pty, [] {
    setenv("TERM", "xterm-256color", 1);
    TerminalPlatform terminal;
    terminal.screen().Write("Hi");
    terminal.Present();
    if (terminal.WaitKey() != OrdinaryKey('x')) return false;
    terminal.screen().Write("Yo");
    terminal.Present();
    return true;
  });
  std::string output;
  for (int wait = 0; wait < 200 && output.find("Hi") == std::string::npos; ++wait) {
    usleep(10000);
    output += pty.TakeOutput();
  }
  pty.Type("\x1b[?2026;2$y\x1b[?62;22cx");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  output += pty.TakeOutput();
  EXPECT_GT(output.find(kBegin), output.find("Hi"));
  EXPECT_LT(output.find(kBegin), output.find("Yo"));
  // Leaving after frames inside synchronized updates ends any that a signal cut short.
  EXPECT_TRUE(EndsWith(output, std::string(kEnd) + kMouseOffBytes + kLeaveBytes));
}

// A platform that goes before the terminal answered its query (a menu file that does not load)
// reads the answer first, so that it is not left for the shell; keys typed in front of it are
// dropped with it, and the terminal's settings are back.
TEST(TerminalPlatform, GoingBeforeTheAnswerCameReadsItFirst) {
  PseudoTerminal pty;
  const termios before = pty.Settings();
  const pid_t child = StartOnTerminal(pty, [] {
    setenv("TERM", "xterm-256color", 1);
    const TerminalPlatform terminal;
    return true;
  });
  std::string output;
  for (int wait = 0; wait < 200 && output.find(kQuery) == std::string::npos; ++wait) {
    usleep(10000);
    output += pty.TakeOutput();
  }
  pty.Type("k\x1b[?2026;2$y\x1b[?62;22c");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
  fcntl(pty.terminal(), F_SETFL, fcntl(pty.terminal(), F_GETFL) | O_NONBLOCK);
  char left[64];
  EXPECT_EQ(read(pty.terminal(), left, sizeof left), -1) << "input left for the shell";
}

// An answer that came in one read with the last key is taken as the answer: the way out reads
// nothing more, so what is typed after that key stays for the shell.
TEST(TerminalPlatform, AnAnswerReadWithTheLastKeyIsNotWaitedForAgain) {
  PseudoTerminal pty;
  int keyRead[2];
  ASSERT_EQ(pipe(keyRead), 0);
  pty.Type("\x1b[?2026;0$y\x1b[?62;22cx");
  const pid_t child = StartOnTerminal(pty, [&keyRead] {
    setenv("TERM", "xterm-256color", 1);
    TerminalPlatform terminal;
    const bool gotKey = terminal.WaitKey() == OrdinaryKey('x');
    const bool told = write(keyRead[1], "k", 1) == 1;
    terminal.Restore();
    return gotKey && told;
  });
  close(keyRead[1]);
  char told = 0;
  EXPECT_EQ(read(keyRead[0], &told, 1), 1);
  close(keyRead[0]);
  pty.Type("y\n");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  fcntl(pty.terminal(), F_SETFL, fcntl(pty.terminal(), F_GETFL) | O_NONBLOCK);
  char left[8];
  EXPECT_EQ(read(pty.terminal(), left, sizeof left), 2) << "the line typed after the menu";
}

// ESC ends the menu, and the terminal answers the query before the ESC, after it, or never:
// in each order the answer is read, never left for the shell, and the way out ends.
TEST(TerminalPlatform, NoAnswerIsLeftForTheShellWhetherItComesBeforeOrAfterTheEscOrNever) {
  enum class Order { kBefore, kAfter, kNever };
  constexpr const char* kAnswer = "\x1b[?2026;0$y\x1b[?64;1;2;6;22c";
  for (const Order order : {Order::kBefore, Order::kAfter, Order::kNever}) {
    PseudoTerminal pty;
    const termios before = pty.Settings();
    int escRead[2];
    ASSERT_EQ(pipe(escRead), 0);
    pty.Type(order == Order::kBefore ? std::string(kAnswer) + "\x1b" : "\x1b");
    const pid_t child = StartOnTerminal(pty, [&escRead] {
      setenv("TERM", "xterm-256color", 1);
      TerminalPlatform terminal;
      const bool gotEsc = terminal.WaitKey() == keys::kEscape;
      const bool told = write(escRead[1], "k", 1) == 1;
      terminal.Restore();
      return gotEsc && told;
    });
    close(escRead[1]);
    char told = 0;
    EXPECT_EQ(read(escRead[0], &told, 1), 1);
    close(escRead[0]);
    if (order == Order::kAfter) pty.Type(kAnswer);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << static_cast<int>(order);
    EXPECT_TRUE(SameSettings(pty.Settings(), before));
    fcntl(pty.terminal(), F_SETFL, fcntl(pty.terminal(), F_GETFL) | O_NONBLOCK);
    char left[64];
    EXPECT_EQ(read(pty.terminal(), left, sizeof left), -1)
        << "input left for the shell, order " << static_cast<int>(order);
  }
}

TEST(TerminalPlatform, AResizeRedrawsEverythingAndDoesNotCountAsAKey) {
  PseudoTerminal pty;
  pty.Type("x");
  const int status = RunOnTerminal(pty, [] {
    TerminalPlatform terminal;
    terminal.Present();
    raise(SIGWINCH);
    return terminal.WaitKey() == OrdinaryKey('x');
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Count(pty.TakeOutput(), kClear), 2);
}

TEST(TerminalPlatform, KeysTypedWhileTheTerminalIsTooSmallAreDropped) {
  PseudoTerminal pty;
  const auto setSize = [&pty](unsigned short rows, unsigned short columns) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    ioctl(pty.terminal(), TIOCSWINSZ, &size);
  };
  setSize(20, 70);
  pty.Type("x");
  const pid_t child = StartOnTerminal(pty, [] {
    TerminalPlatform terminal;
    return terminal.WaitKey() == OrdinaryKey('y');
  });
  // The "x" is read while the notice shows; the "y" comes after the terminal grew.
  for (int wait = 0; wait < 200; ++wait) {
    if (pty.TakeOutput().find(kTerminalTooSmallNotice) != std::string::npos) break;
    usleep(10000);
  }
  usleep(100000);
  setSize(25, 80);
  kill(child, SIGWINCH);
  usleep(100000);
  pty.Type("y\n");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TerminalPlatform, EscStillComesThroughWhileTheTerminalIsTooSmall) {
  PseudoTerminal pty;
  winsize size{};
  size.ws_row = 20;
  size.ws_col = 70;
  ioctl(pty.terminal(), TIOCSWINSZ, &size);
  pty.Type("x\r\x1b");
  const int status = RunOnTerminal(pty, [] {
    alarm(5);
    TerminalPlatform terminal;
    return terminal.WaitKey() == keys::kEscape;
  });
  EXPECT_EQ(status, 0) << "x and ENTER are dropped, ESC is the first key";
  EXPECT_NE(pty.TakeOutput().find(kTerminalTooSmallNotice), std::string::npos);
}

TEST(TerminalPlatform, ATerminalTypeThatCannotPlaceTheCursorIsAProblem) {
  EXPECT_NE(TerminalTypeProblem("dumb").value_or("").find("TERM=dumb"), std::string::npos);
  EXPECT_NE(TerminalTypeProblem(nullptr).value_or("").find("TERM is not set"), std::string::npos);
  EXPECT_NE(TerminalTypeProblem("").value_or("").find("TERM is not set"), std::string::npos);
  for (const char* term : {"xterm-256color", "linux", "screen", "tmux-256color", "vt100"}) {
    EXPECT_FALSE(TerminalTypeProblem(term)) << term;
  }
}

TEST(TerminalPlatform, BellAndRefusalToneRingTheTerminal) {
  PseudoTerminal pty;
  const int status = RunOnTerminal(pty, [] {
    setenv("TERM", "xterm-256color", 1);
    TerminalPlatform terminal;
    terminal.Bell();
    terminal.RefusalTone();
    return true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Count(pty.TakeOutput(), "\a"), 2);
}

}  // namespace
}  // namespace veltro::platform
