// Random terminal input into the real veltro on a pseudo terminal: keys, function keys and
// their escape sequences, mouse reports, escapes cut short, bursts, raw bytes, Ctrl+Z and
// resizes, for a fixed number of rounds. veltro runs under a parent that gives it job control,
// as a shell does, and is started again whenever it ends, as the launcher loop starts it. Every
// end must be an orderly one (status 0: ESC or a launch) or say what happened, with the
// terminal's settings as they were; a veltro still running at the end must hold the terminal.
//
// Each run takes one seed, from VELTRO_KEY_STORM_SEED or else from the clock, and prints it; a
// failure names the seed and the input that led to it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/pseudo_terminal.h"
#include "support/host_folder.h"

namespace veltro::testing {
namespace {

constexpr int kStorms = 4;
constexpr int kRoundsPerStorm = 150;
// How long each round waits for veltro's output before the next input.
constexpr int kRoundMilliseconds = 2;
// A pause longer than the decoder waits for the rest of a sequence.
constexpr int kPauseMilliseconds = 50;
// How long an end is waited for once the storm is over, and how long veltro may take at most to
// take the terminal again after a stop.
constexpr int kSettleMilliseconds = 150;
constexpr int kLongestSettleMilliseconds = 3000;
constexpr auto kLongestSettle = std::chrono::milliseconds(kLongestSettleMilliseconds);

constexpr std::string_view kTakeOver = "\x1b[?1049h";
constexpr std::string_view kGiveBack = "\x1b[?1049l";
constexpr std::string_view kReportPrefix = "veltro: ";
const std::string kCtrlZ = "\x1a";
// veltro asks the terminal at the start whether it knows synchronized updates, and on its way
// out waits a while for the answer: the session answers as a terminal that does not.
constexpr std::string_view kAttributesQuery = "\x1b[c";
const std::string kAttributesAnswer = "\x1b[?62;22c";

const char kMenu[] =
    " 4\r\n"
    "Editor\r\nC:\\DOS\\EDIT.COM\r\nEdits a file.\r\n\r\n\r\n\r\n"
    "Games\r\nGAMES\xE0\r\nThe games.\r\n\r\n\r\n\r\n"
    "Disk\r\nA:\\SETUP.EXE\r\nFrom a disk.\r\n\r\n\r\n\r\n"
    "Shell\r\ntrue\r\n!!Runs nothing.\r\n\r\n\r\n\r\n";

// Keys as terminals spell them: xterm, VT220, rxvt and the Linux console.
const std::vector<std::string> kKeys = {
    "\x1b[A",  "\x1b[B",     "\x1b[C",   "\x1b[D",   "\x1bOA",   "\x1bOB",    "\x1b[H",
    "\x1b[F",  "\x1b[5~",    "\x1b[6~",  "\x1b[2~",  "\x1b[3~",  "\x1bOP",    "\x1bOQ",
    "\x1bOR",  "\x1b[15~",   "\x1b[11~", "\x1b[12~", "\x1b[24~", "\x1b[1;5A", "\x1b[[A",
    "\x1b[[B", "\x1b\x1b[A", "\x1b[2$",  "\r",       "\n",       "\t",        "\x7f",
    "\b",      "\x1b",       "a",        "c",        "d",        "m",         "x",
    "y",       " ",          "%",        "1",        "\xc3\xa9", "\xce\xb1",  "\xe2\x94\x80"};
// Sequences cut short: the decoder waits for the rest, then takes what came.
const std::vector<std::string> kPartialSequences = {"\x1b[",   "\x1b[1;", "\x1bO",  "\x1b[<0;1",
                                                    "\x1b[M ", "\x1b[?",  "\x1b[[", "\xce",
                                                    "\x1b[15", "\x1b\x1b"};

int PickUpTo(std::mt19937& random, int last) {
  return std::uniform_int_distribution<int>(0, last)(random);
}

template <typename List>
const auto& PickFrom(std::mt19937& random, const List& list) {
  return list[static_cast<size_t>(PickUpTo(random, static_cast<int>(list.size()) - 1))];
}

// A press, release or wheel notch at a random cell, in the SGR or the X10 form.
std::string MouseReport(std::mt19937& random) {
  static const std::array kButtons = {0, 1, 2, 32, 64, 65};
  const int button = PickFrom(random, kButtons);
  const int column = 1 + PickUpTo(random, 89);
  const int row = 1 + PickUpTo(random, 29);
  if (PickUpTo(random, 1) == 0) {
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
           std::to_string(row) + (PickUpTo(random, 1) == 0 ? "M" : "m");
  }
  return std::string("\x1b[M") + static_cast<char>(32 + button) + static_cast<char>(32 + column) +
         static_cast<char>(32 + row);
}

// Whether veltro runs as a shell's job, or as a tmux pane's command runs: in the session's own
// process group, where the system drops a stop.
enum class JobControl { kShell, kNone };

// veltro on the pseudo terminal, started by a parent that leads the terminal's session. With job
// control the parent gives veltro the terminal in a process group of its own and, like a shell's
// fg, continues it whenever it stops. The parent tells veltro's end through a pipe.
class VeltroJob {
 public:
  VeltroJob(const PseudoTerminal& pty, const std::filesystem::path& folder, JobControl jobs) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    endRead_ = fds[0];
    parent_ = fork();
    if (parent_ == 0) {
      close(fds[0]);
      RunParent(pty.terminal(), folder, jobs, fds[1]);
    }
    close(fds[1]);
    if (read(endRead_, &veltro_, sizeof veltro_) != static_cast<ssize_t>(sizeof veltro_)) {
      throw std::runtime_error("veltro did not start");
    }
    fcntl(endRead_, F_SETFL, O_NONBLOCK);
  }
  ~VeltroJob() {
    if (!ended()) {
      kill(veltro_, SIGKILL);
      kill(parent_, SIGKILL);
    }
    waitpid(parent_, nullptr, 0);
    close(endRead_);
  }
  VeltroJob(const VeltroJob&) = delete;
  VeltroJob& operator=(const VeltroJob&) = delete;

  int endFd() const { return endRead_; }
  bool ended() const { return status_.has_value(); }
  int status() const { return *status_; }

  // Takes veltro's wait status, when the parent has told it.
  void TakeEnd() {
    int status = 0;
    if (!ended() && read(endRead_, &status, sizeof status) == static_cast<ssize_t>(sizeof status)) {
      status_ = status;
    }
  }

 private:
  [[noreturn]] static void RunParent(int terminal, const std::filesystem::path& folder,
                                     JobControl jobs, int end) {
    setsid();
    ioctl(terminal, TIOCSCTTY, 0);
    const pid_t veltro = fork();
    if (veltro == 0) {
      if (jobs == JobControl::kShell) {
        signal(SIGTTOU, SIG_IGN);
        setpgid(0, 0);
        tcsetpgrp(terminal, getpid());
        signal(SIGTTOU, SIG_DFL);
      }
      for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(terminal, fd);
      if (chdir(folder.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      unsetenv("VELTRO_BATCH_FOLDER");
      execl(VELTRO_BINARY, "veltro", "MAIN", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (jobs == JobControl::kShell) setpgid(veltro, veltro);
    [[maybe_unused]] const ssize_t started = write(end, &veltro, sizeof veltro);
    int status = 0;
    while (waitpid(veltro, &status, WUNTRACED) == veltro && WIFSTOPPED(status)) {
      kill(veltro, SIGCONT);
    }
    [[maybe_unused]] const ssize_t ended = write(end, &status, sizeof status);
    _exit(0);
  }

  pid_t parent_ = 0;
  pid_t veltro_ = 0;
  int endRead_ = -1;
  std::optional<int> status_;
};

// veltro started on a menu folder and a terminal of its own, again after each end, and what it
// sent since it last started.
class TerminalSession {
 public:
  explicit TerminalSession(JobControl jobs) : jobs_(jobs) {
    std::ofstream(folder_.path() / "MAIN.mnu", std::ios::binary) << kMenu;
    Resize(25, 80);
    before_ = pty_.Settings();
  }

  const termios& settings() const { return before_; }
  const std::string& output() const { return output_; }
  const std::string& typed() const { return typed_; }
  bool running() const { return job_.has_value(); }

  void StartIfEnded() {
    if (job_) return;
    output_.clear();
    answered_ = 0;
    job_.emplace(pty_, folder_.path(), jobs_);
  }

  void Resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(pty_.terminal(), TIOCSWINSZ, &size);
  }

  // Types `bytes`; what a full input queue does not take is dropped, as from a keyboard.
  void Type(const std::string& bytes) {
    if (bytes.empty()) return;
    const ssize_t taken = write(pty_.controller(), bytes.data(), bytes.size());
    if (taken > 0) typed_.append(bytes, 0, static_cast<size_t>(taken));
  }

  // Reads what veltro sends, and whether it ended, for `milliseconds` or until it ends.
  void Pump(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      output_ += pty_.TakeOutput();
      AnswerQueries();
      if (job_) job_->TakeEnd();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0 || (job_ && job_->ended())) break;
      pollfd watched[] = {{pty_.controller(), POLLIN, 0}, {job_ ? job_->endFd() : -1, POLLIN, 0}};
      poll(watched, 2, static_cast<int>(left.count()));
    }
    output_ += pty_.TakeOutput();
  }

  // Whether veltro runs on with the terminal given back: its last give-back was not followed by
  // a take-over.
  bool RunsWithoutTheTerminal() const {
    const size_t givenBack = output_.rfind(kGiveBack);
    const size_t takenOver = output_.rfind(kTakeOver);
    return job_ && givenBack != std::string::npos &&
           (takenOver == std::string::npos || givenBack > takenOver);
  }

  // Waits until veltro holds the terminal or ends, for a few seconds at most.
  void Settle() {
    const auto until = std::chrono::steady_clock::now() + kLongestSettle;
    do {
      Pump(kSettleMilliseconds);
    } while (job_ && !job_->ended() && RunsWithoutTheTerminal() &&
             std::chrono::steady_clock::now() < until);
  }

  // veltro's exit status once it ended, and what is wrong with that end, if anything; the job is
  // then done with, and the next StartIfEnded starts veltro again.
  std::optional<int> TakeEnd(std::string& fault) {
    if (!job_ || !job_->ended()) return std::nullopt;
    const int status = job_->status();
    job_.reset();
    fault = EndFault(status);
    return status;
  }

 private:
  void AnswerQueries() {
    for (size_t query = output_.find(kAttributesQuery, answered_); query != std::string::npos;
         query = output_.find(kAttributesQuery, answered_)) {
      Type(kAttributesAnswer);
      answered_ = query + kAttributesQuery.size();
    }
  }

  std::string EndFault(int status) const {
    if (!SameSettings(pty_.Settings(), before_)) return "the terminal's settings were changed";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    const std::string how = WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                              : "signal " + std::to_string(WTERMSIG(status));
    const size_t givenBack = output_.rfind(kGiveBack);
    const std::string after =
        givenBack == std::string::npos ? output_ : output_.substr(givenBack + kGiveBack.size());
    const size_t report = after.find(kReportPrefix);
    if (report == std::string::npos ||
        after.find_first_not_of(" \r\n", report + kReportPrefix.size()) == std::string::npos) {
      return "veltro ended with " + how + " and no report; after the terminal: \"" + after + "\"";
    }
    return {};
  }

  JobControl jobs_;
  TemporaryFolder folder_;
  PseudoTerminal pty_;
  termios before_{};
  std::optional<VeltroJob> job_;
  std::string output_;
  size_t answered_ = 0;
  std::string typed_;
};

// One storm on its own session.
class KeyStorm {
 public:
  KeyStorm(unsigned seed, JobControl jobs) : random_(seed), session_(jobs) {
    interrupt_ = static_cast<char>(session_.settings().c_cc[VINTR]);
    quit_ = static_cast<char>(session_.settings().c_cc[VQUIT]);
  }

  // Runs the rounds; the first fault, if any.
  std::optional<std::string> Run() {
    std::string fault;
    for (int round = 0; round < kRoundsPerStorm; ++round) {
      session_.StartIfEnded();
      session_.Type(NextInput());
      // Now and then a pause, long enough for a sequence cut short to be taken as it came.
      session_.Pump(PickUpTo(random_, 15) == 0 ? kPauseMilliseconds : kRoundMilliseconds);
      if (session_.TakeEnd(fault) && !fault.empty()) return fault;
    }
    session_.Settle();
    if (session_.TakeEnd(fault) && !fault.empty()) return fault;
    if (session_.RunsWithoutTheTerminal()) return "veltro gave the terminal back and runs on";
    return std::nullopt;
  }

  const std::string& typed() const { return session_.typed(); }

 private:
  // The input of one round; a resize is made here and types nothing. The terminal's interrupt
  // and quit characters are left out: they are signals that end veltro, which the signal tests
  // cover.
  std::string NextInput() {
    std::string input;
    switch (PickUpTo(random_, 19)) {
      case 0:
        // Mostly sizes that show the menu; one in three may be too small for it.
        if (PickUpTo(random_, 2) == 0) {
          session_.Resize(1 + PickUpTo(random_, 59), 1 + PickUpTo(random_, 199));
        } else {
          session_.Resize(25 + PickUpTo(random_, 35), 80 + PickUpTo(random_, 120));
        }
        return {};
      case 1:
        return MouseReport(random_);
      case 2:
        return PickFrom(random_, kPartialSequences);
      case 3:
        for (int count = 1 + PickUpTo(random_, 30); count > 0; --count) {
          input += static_cast<char>(PickUpTo(random_, 255));
        }
        break;
      case 4:
        input = kCtrlZ;
        break;
      case 5:
      case 6:
        for (int count = 2 + PickUpTo(random_, 10); count > 0; --count) {
          input += PickUpTo(random_, 4) == 0 ? MouseReport(random_) : PickFrom(random_, kKeys);
        }
        break;
      default:
        return PickFrom(random_, kKeys);
    }
    std::erase_if(input, [this](char c) { return c == interrupt_ || c == quit_; });
    return input;
  }

  std::mt19937 random_;
  TerminalSession session_;
  char interrupt_ = 0;
  char quit_ = 0;
};

std::string Printable(const std::string& bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '\\') {
      shown += c;
    } else {
      static const char kHex[] = "0123456789abcdef";
      shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
    }
  }
  return shown;
}

unsigned StormSeed() {
  if (const char* given = std::getenv("VELTRO_KEY_STORM_SEED"); given != nullptr && *given) {
    return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
  }
  return static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Half the storms run veltro as a shell's job, half as a tmux pane's command.
TEST(KeyStorm, EveryEndOfVeltroIsOrderlyOrReported) {
  const unsigned seed = StormSeed();
  std::cout << "key storm seed " << seed << " (VELTRO_KEY_STORM_SEED=" << seed << " repeats it)\n";
  RecordProperty("seed", std::to_string(seed));
  for (int storm = 0; storm < kStorms; ++storm) {
    const JobControl jobs = storm % 2 == 0 ? JobControl::kShell : JobControl::kNone;
    KeyStorm keyStorm(seed + static_cast<unsigned>(storm), jobs);
    if (const auto fault = keyStorm.Run()) {
      ADD_FAILURE() << "seed " << seed << ", storm " << storm
                    << (jobs == JobControl::kShell ? " (a shell's job)" : " (no job control)")
                    << ": " << *fault << "\ntyped: " << Printable(keyStorm.typed());
    }
  }
}

// Ctrl+Z where the stop cannot happen: veltro keeps the terminal, sounds the tone of a refused
// key and goes on, and ESC still ends it in order. As a shell's job it gives the terminal back,
// stops and, continued, takes the terminal again and shows the menu anew.
TEST(KeyStorm, CtrlZGivesTheTerminalBackOnlyForAStop) {
  for (const JobControl jobs : {JobControl::kNone, JobControl::kShell}) {
    SCOPED_TRACE(jobs == JobControl::kShell ? "a shell's job" : "no job control");
    TerminalSession session(jobs);
    session.StartIfEnded();
    session.Pump(kSettleMilliseconds);
    const size_t before = session.output().size();
    session.Type(kCtrlZ);
    session.Pump(kSettleMilliseconds);
    session.Settle();
    EXPECT_TRUE(session.running());
    EXPECT_FALSE(session.RunsWithoutTheTerminal());
    const std::string afterCtrlZ = session.output().substr(before);
    const size_t givenBack = afterCtrlZ.find(kGiveBack);
    if (jobs == JobControl::kShell) {
      ASSERT_NE(givenBack, std::string::npos);
      const std::string afterStop = afterCtrlZ.substr(givenBack);
      const size_t takenOver = afterStop.find(kTakeOver);
      ASSERT_NE(takenOver, std::string::npos);
      EXPECT_NE(afterStop.find("Editor", takenOver), std::string::npos)
          << "the menu is shown again";
      EXPECT_EQ(afterStop.find('\a'), std::string::npos) << "no tone for a stop that happened";
    } else {
      EXPECT_EQ(givenBack, std::string::npos) << "the terminal is kept";
      // The tone of a refused key; the terminal's bell is BEL.
      EXPECT_NE(afterCtrlZ.find('\a'), std::string::npos);
    }
    session.Type("\x1b");
    session.Pump(kLongestSettleMilliseconds);
    std::string fault;
    EXPECT_EQ(session.TakeEnd(fault), 0);
    EXPECT_EQ(fault, "");
  }
}

}  // namespace
}  // namespace veltro::testing
