// The real veltro in a pseudo terminal meets every signal from 1 to 31 but SIGKILL and SIGSTOP
// (which no program can catch): while browsing, in the item form and in the middle of a save.
// Whatever the signal does, the terminal ends as it was found, its settings and its screen
// modes, no temporary file of a save is left, and the exit status is the signal's.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/posix/pseudo_terminal.h"
#include "platform/posix/veltro_on_terminal.h"
#include "support/host_folder.h"

namespace veltro::testing {
namespace {

// What a signal does to the menu.
enum class Outcome {
  kOrderlyEnd,  // the key wait ends the program in order: the status is 128 + the signal
  kKilled,      // the terminal is given back and the signal kills the process
  kStopped,     // the terminal is given back for the stop, and taken again on SIGCONT
  kGoesOn,      // nothing changes: ignored, or a redraw
};

struct SignalCase {
  int signal;
  const char* name;
  Outcome outcome;
};

constexpr SignalCase kSignals[] = {
    {SIGHUP, "HUP", Outcome::kOrderlyEnd},
    {SIGINT, "INT", Outcome::kOrderlyEnd},
    {SIGQUIT, "QUIT", Outcome::kOrderlyEnd},
    {SIGILL, "ILL", Outcome::kKilled},
    {SIGTRAP, "TRAP", Outcome::kKilled},
    {SIGABRT, "ABRT", Outcome::kKilled},
    {SIGBUS, "BUS", Outcome::kKilled},
    {SIGFPE, "FPE", Outcome::kKilled},
    {SIGUSR1, "USR1", Outcome::kOrderlyEnd},
    {SIGSEGV, "SEGV", Outcome::kKilled},
    {SIGUSR2, "USR2", Outcome::kOrderlyEnd},
    {SIGPIPE, "PIPE", Outcome::kGoesOn},  // ignored, so that a failed write is reported
    {SIGALRM, "ALRM", Outcome::kOrderlyEnd},
    {SIGTERM, "TERM", Outcome::kOrderlyEnd},
#ifdef SIGSTKFLT
    {SIGSTKFLT, "STKFLT", Outcome::kKilled},
#endif
    {SIGCHLD, "CHLD", Outcome::kGoesOn},
    {SIGCONT, "CONT", Outcome::kGoesOn},
    {SIGTSTP, "TSTP", Outcome::kStopped},
    {SIGTTIN, "TTIN", Outcome::kStopped},
    {SIGTTOU, "TTOU", Outcome::kStopped},
    {SIGURG, "URG", Outcome::kGoesOn},
    {SIGXCPU, "XCPU", Outcome::kKilled},
    {SIGXFSZ, "XFSZ", Outcome::kGoesOn},  // ignored, so that a file too large is reported
    {SIGVTALRM, "VTALRM", Outcome::kOrderlyEnd},
    {SIGPROF, "PROF", Outcome::kOrderlyEnd},
    {SIGWINCH, "WINCH", Outcome::kGoesOn},
    {SIGIO, "IO", Outcome::kKilled},
#ifdef SIGPWR
    {SIGPWR, "PWR", Outcome::kKilled},
#endif
    {SIGSYS, "SYS", Outcome::kKilled},
};

// Where the menu is when the signal comes.
enum class Moment { kBrowsing, kInTheForm, kMidSave };
constexpr const char* kMomentNames[] = {"Browsing", "InTheForm", "MidSave"};
void PrintTo(Moment moment, std::ostream* out) {
  *out << kMomentNames[static_cast<int>(moment)];
}

constexpr const char* kMenu =
    " 2\r\nAlpha\r\nALPHA.EXE\r\nHelp of Alpha\r\n\r\n\r\n\r\n"
    "Beta\r\nBETA.EXE\r\nHelp of Beta\r\n\r\n\r\n\r\n";
// Alpha deleted, as the save in the middle of which the signal comes writes it.
constexpr const char* kMenuSaved = " 1\r\nBeta\r\nBETA.EXE\r\nHelp of Beta\r\n\r\n\r\n\r\n";
constexpr const char* kF2 = "\x1bOQ";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Types `key` and waits until veltro has taken it and waits again.
void Press(VeltroOnTerminal& veltro, const std::string& key) {
  veltro.Type(key);
  veltro.AwaitQuiet();
}

// The output ends in the terminal's give-back: mouse reports off, then the screen modes.
void ExpectGivenBack(VeltroOnTerminal& veltro, const std::string& output, const char* when) {
  EXPECT_TRUE(SameSettings(veltro.Settings(), veltro.found())) << "settings " << when;
  const std::string giveBack = std::string(kMouseOffBytes) + kLeaveBytes;
  EXPECT_NE(output.find(giveBack), std::string::npos) << "no give-back " << when;
  EXPECT_LT(output.rfind(kEnterBytes) + 1, output.rfind(giveBack) + 1)
      << "the menu's screen taken again " << when;
}

void PrintTo(const SignalCase& signal, std::ostream* out) {
  *out << "SIG" << signal.name;
}

using SignalTable = ::testing::TestWithParam<std::tuple<SignalCase, Moment>>;

TEST_P(SignalTable, TheTerminalIsGivenBackAndNoTemporaryFileLeft) {
  const auto [signal, moment] = GetParam();
  TemporaryFolder folder;
  std::ofstream(folder.path() / "SIG.mnu", std::ios::binary) << kMenu;
  VeltroOnTerminal veltro(folder.path(), "sig", Group::kJobControl, moment == Moment::kMidSave);
  veltro.AwaitQuiet();
  ASSERT_NE(TextOf(veltro.TakeOutput()).find("Item Box"), std::string::npos);
  if (moment != Moment::kBrowsing) {
    Press(veltro, kF2);
    Press(veltro, moment == Moment::kInTheForm ? "a" : "d");
    veltro.Type(moment == Moment::kInTheForm ? "x" : "y");
  }
  if (moment == Moment::kInTheForm) {
    veltro.AwaitQuiet();
    ASSERT_NE(TextOf(veltro.TakeOutput()).find("Command Box"), std::string::npos);
  }
  if (moment == Moment::kMidSave) {
    veltro.AwaitSave();
    ASSERT_EQ(veltro.TemporaryFiles(), 1) << "the pause is not inside the save";
  }
  veltro.TakeOutput();

  veltro.Signal(signal.signal);
  int expectedStatus = 0;
  std::string output;
  switch (signal.outcome) {
    case Outcome::kOrderlyEnd:
      // A save is not a key wait: the signal waits for the end of the save, then kills.
      if (moment == Moment::kMidSave) veltro.ReleaseSave();
      expectedStatus = moment == Moment::kMidSave ? signal.signal : (128 + signal.signal) << 8;
      break;
    case Outcome::kKilled:
      expectedStatus = signal.signal;
      break;
    case Outcome::kStopped:
      veltro.AwaitStopped();
      ExpectGivenBack(veltro, veltro.TakeOutput(), "while stopped");
      veltro.Signal(SIGCONT);
      [[fallthrough]];
    case Outcome::kGoesOn:
      if (moment == Moment::kMidSave) veltro.ReleaseSave();
      // Only an ignored signal while waiting sends nothing: the save's end, a continue and a
      // resize redraw.
      veltro.AwaitQuiet(moment == Moment::kMidSave || signal.outcome == Outcome::kStopped ||
                        signal.signal == SIGCONT || signal.signal == SIGWINCH);
      output = veltro.TakeOutput();
      if (signal.outcome == Outcome::kStopped) {
        EXPECT_NE(output.find(kEnterBytes), std::string::npos) << "not taken again";
        EXPECT_FALSE(SameSettings(veltro.Settings(), veltro.found())) << "not raw again";
      }
      veltro.Signal(SIGTERM);
      expectedStatus = (128 + SIGTERM) << 8;
      break;
  }
  const int status = veltro.AwaitEnd();
  // A core dump is the signal's own: it is off in the test, and masked out here.
  EXPECT_EQ(status & ~0x80, expectedStatus) << "the status of the end";
  ExpectGivenBack(veltro, output + veltro.TakeOutput(), "at the end");
  EXPECT_EQ(veltro.TemporaryFiles(), 0);
  if (moment == Moment::kMidSave) {
    // The save is whole or not done at all.
    EXPECT_EQ(ReadFile(folder.path() / "SIG.mnu"),
              signal.outcome == Outcome::kKilled ? kMenu : kMenuSaved);
  }
}

INSTANTIATE_TEST_SUITE_P(EverySignal, SignalTable,
                         ::testing::Combine(::testing::ValuesIn(kSignals),
                                            ::testing::Values(Moment::kBrowsing, Moment::kInTheForm,
                                                              Moment::kMidSave)),
                         [](const ::testing::TestParamInfo<SignalTable::ParamType>& info) {
                           return std::string("SIG") + std::get<0>(info.param).name +
                                  kMomentNames[static_cast<int>(std::get<1>(info.param))];
                         });

// Without job control the kernel drops every stop from the terminal: Ctrl+Z, and SIGTTIN and
// SIGTTOU sent, ring the refusal tone, and the menu keeps the terminal and goes on, whether
// the group is the session leader's or was left by its parent. The second has job control to
// begin with, so its stop is tried: the terminal is taken again at once.
TEST(StopWithoutJobControl, TheMenuKeepsTheTerminalRingsTheToneAndGoesOn) {
  for (const Group group : {Group::kSessionLeaders, Group::kLeftByParent}) {
    TemporaryFolder folder;
    std::ofstream(folder.path() / "SIG.mnu", std::ios::binary) << kMenu;
    VeltroOnTerminal veltro(folder.path(), "sig", group);
    veltro.AwaitQuiet();
    veltro.TakeOutput();
    using Stop = void (*)(VeltroOnTerminal&);
    for (const Stop stop : {Stop([](VeltroOnTerminal& v) { v.Type("\x1a"); }),
                            Stop([](VeltroOnTerminal& v) { v.Signal(SIGTTIN); }),
                            Stop([](VeltroOnTerminal& v) { v.Signal(SIGTTOU); })}) {
      stop(veltro);
      veltro.AwaitQuiet();
      const std::string output = veltro.TakeOutput();
      EXPECT_NE(output.find('\a'), std::string::npos) << "no tone";
      const size_t left = output.rfind(kLeaveBytes);
      if (group == Group::kSessionLeaders) {
        EXPECT_EQ(left, std::string::npos) << "the terminal was given back";
      } else {
        EXPECT_NE(output.find(kEnterBytes, left == std::string::npos ? 0 : left), std::string::npos)
            << "the terminal was not taken again";
      }
      EXPECT_FALSE(SameSettings(veltro.Settings(), veltro.found())) << "not raw any more";
    }
    Press(veltro, "\x1b[B");
    EXPECT_NE(TextOf(veltro.TakeOutput()).find("Beta"), std::string::npos)
        << "Down did not move the highlight";
    veltro.Type("\x1b");
    EXPECT_EQ(veltro.AwaitEnd(), 0);
    ExpectGivenBack(veltro, veltro.TakeOutput(), "after ESC");
  }
}

}  // namespace
}  // namespace veltro::testing
