#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "platform/posix/pseudo_terminal.h"

namespace veltro::testing {

// The process group the menu runs in, which decides whether a stop can happen.
enum class Group {
  kJobControl,      // a group of its own, in the terminal's foreground, its parent a shell
  kSessionLeaders,  // the session leader's, as a command a terminal multiplexer starts
  kLeftByParent,    // a group of its own whose parent ended: orphaned, though not the leader's
};

// The real veltro showing the menu file NAME.mnu of `folder` in a pseudo terminal of 80 x 25
// that is its controlling terminal, in the process group `group`, with a terminal that answers
// the device attributes query. With `pauseSaves`, each save waits at VELTRO_TEST_SAVE_PAUSE
// (the FIFO "pause" of the folder) until the test lets it go on (ReleaseSave).
class VeltroOnTerminal {
 public:
  VeltroOnTerminal(const std::filesystem::path& folder, const std::string& name, Group group,
                   bool pauseSaves = false)
      : folder_(folder), group_(group), found_(pty_.Settings()) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(pty_.terminal(), TIOCSWINSZ, &size);
    if (pauseSaves && mkfifo(PausePath().c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
    int report[2];
    if (pipe(report) != 0) throw std::runtime_error("pipe");
    if (group_ == Group::kLeftByParent) prctl(PR_SET_CHILD_SUBREAPER, 1);
    leader_ = fork();
    if (leader_ == 0) {
      close(report[0]);
      RunLeader(name, pauseSaves, report[1]);
    }
    close(report[1]);
    report_ = report[0];
    if (group_ == Group::kSessionLeaders) {
      pid_ = leader_;
    } else if (read(report_, &pid_, sizeof pid_) != sizeof pid_) {
      throw std::runtime_error("no veltro started");
    }
  }
  ~VeltroOnTerminal() {
    if (!ended_) {
      kill(pid_, SIGKILL);
      if (group_ != Group::kJobControl) waitpid(pid_, nullptr, 0);
    }
    if (group_ != Group::kSessionLeaders) {
      kill(leader_, SIGKILL);
      waitpid(leader_, nullptr, 0);
    }
    close(report_);
    if (save_ >= 0) close(save_);
  }
  VeltroOnTerminal(const VeltroOnTerminal&) = delete;
  VeltroOnTerminal& operator=(const VeltroOnTerminal&) = delete;

  pid_t pid() const { return pid_; }
  const termios& found() const { return found_; }
  termios Settings() const { return pty_.Settings(); }
  void Type(const std::string& keys) const { pty_.Type(keys); }
  void Signal(int signal) const { kill(pid_, signal); }

  // What veltro sent since the last call.
  std::string TakeOutput() {
    Drain();
    std::string taken = output_.substr(taken_);
    taken_ = output_.size();
    return taken;
  }

  // Waits until veltro has sent something (unless `afterOutput` is false), then nothing for a
  // while, and sleeps: it waits for a key, or in the pause of a save.
  void AwaitQuiet(bool afterOutput = true) {
    auto lastOutput = Clock::now();
    const auto deadline = lastOutput + kPatience;
    bool sent = !afterOutput;
    while (Clock::now() < deadline) {
      if (Drain()) {
        lastOutput = Clock::now();
        sent = true;
      }
      if (sent && Clock::now() - lastOutput > kQuiet && State() == 'S') return;
      std::this_thread::sleep_for(kStep);
    }
    ADD_FAILURE() << "veltro never waited";
  }

  // Waits until veltro is stopped.
  void AwaitStopped() {
    const auto deadline = Clock::now() + kPatience;
    while (Clock::now() < deadline && State() != 'T') {
      Drain();
      std::this_thread::sleep_for(kStep);
    }
    EXPECT_EQ(State(), 'T') << "veltro did not stop";
    Drain();
  }

  // Waits until a save is in its pause, and holds it there: its temporary file written.
  void AwaitSave() {
    const auto deadline = Clock::now() + kPatience;
    while (save_ < 0 && Clock::now() < deadline) {
      Drain();
      save_ = open(PausePath().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (save_ < 0) std::this_thread::sleep_for(kStep);
    }
    ASSERT_GE(save_, 0) << "no save came";
  }
  // Lets the save held go on.
  void ReleaseSave() {
    close(save_);
    save_ = -1;
  }

  // Waits for veltro's end; its wait status.
  int AwaitEnd() {
    int status = 0;
    const auto deadline = Clock::now() + kPatience;
    while (!ended_ && Clock::now() < deadline) {
      Drain();
      if (group_ == Group::kJobControl) {
        pollfd watched{report_, POLLIN, 0};
        ended_ = poll(&watched, 1, 0) == 1 && read(report_, &status, sizeof status) > 0;
      } else {
        ended_ = waitpid(pid_, &status, WNOHANG) == pid_;
      }
      if (!ended_) std::this_thread::sleep_for(kStep);
    }
    EXPECT_TRUE(ended_) << "veltro did not end";
    Drain();
    return status;
  }

  // The temporary files of saves in the folder.
  int TemporaryFiles() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.path().filename().string().starts_with(".veltro-")) ++count;
    }
    return count;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kPatience = std::chrono::seconds(10);
  static constexpr auto kQuiet = std::chrono::milliseconds(30);
  static constexpr auto kStep = std::chrono::milliseconds(2);

  std::filesystem::path PausePath() const { return folder_ / "pause"; }

  // The child: leads a session whose controlling terminal is the pseudo terminal, and runs
  // veltro in it as `group_` says. Reports the pid of veltro, and for a job its wait status.
  [[noreturn]] void RunLeader(const std::string& name, bool pauseSaves, int report) {
    setsid();
    const int terminal = open(pty_.name().c_str(), O_RDWR);
    ioctl(terminal, TIOCSCTTY, 0);
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    const int errors = open((folder_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(errors, STDERR_FILENO);
    if (chdir(folder_.c_str()) != 0) _exit(120);
    setenv("TERM", "xterm-256color", 1);
    for (const char* inherited : {"COLORTERM", "TMUX", "STY", "XTERM_VERSION", "NO_COLOR",
                                  "VELTRO_MOUSE", "VELTRO_TEST_SAVE_PAUSE"}) {
      unsetenv(inherited);
    }
    if (pauseSaves) setenv("VELTRO_TEST_SAVE_PAUSE", PausePath().c_str(), 1);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    for (int signal = 1; signal < 32; ++signal) {
      if (signal != SIGKILL && signal != SIGSTOP) ::signal(signal, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (group_ == Group::kSessionLeaders) Exec(name);
    // Left by its parent: veltro's parent ends at once, and the test, a subreaper, takes it.
    const pid_t parent = group_ == Group::kLeftByParent ? fork() : 0;
    if (parent > 0) {
      waitpid(parent, nullptr, 0);
      pause();
      _exit(0);
    }
    const pid_t veltro = fork();
    if (veltro == 0) {
      setpgid(0, 0);
      ::signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(STDIN_FILENO, getpid());
      ::signal(SIGTTOU, SIG_DFL);
      Exec(name);
    }
    setpgid(veltro, veltro);
    [[maybe_unused]] const ssize_t sent = write(report, &veltro, sizeof veltro);
    if (group_ == Group::kLeftByParent) _exit(0);
    int status = 0;
    waitpid(veltro, &status, 0);
    [[maybe_unused]] const ssize_t reported = write(report, &status, sizeof status);
    _exit(0);
  }

  [[noreturn]] static void Exec(const std::string& name) {
    execl(VELTRO_BINARY, "veltro", name.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  // Reads what veltro sent, and answers the device attributes query as a VT100 would; true
  // when anything came.
  bool Drain() {
    const std::string got = pty_.TakeOutput();
    output_ += got;
    if (!answered_ && output_.find("\x1b[c") != std::string::npos) {
      pty_.Type("\x1b[?1;2c");
      answered_ = true;
    }
    return !got.empty();
  }

  // The state letter of /proc/PID/stat, after the parenthesis that closes the name.
  char State() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t nameEnd = line.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= line.size() ? '?' : line[nameEnd + 2];
  }

  std::filesystem::path folder_;
  Group group_;
  PseudoTerminal pty_;
  termios found_;
  pid_t leader_ = -1;
  pid_t pid_ = -1;
  int report_ = -1;
  int save_ = -1;
  bool ended_ = false;
  bool answered_ = false;
  std::string output_;
  size_t taken_ = 0;
};

// `output` without its escape sequences: the text it shows.
inline std::string TextOf(std::string_view output) {
  std::string text;
  for (size_t at = 0; at < output.size(); ++at) {
    if (output[at] != '\x1b') {
      text += output[at];
    } else if (at + 1 < output.size() && output[at + 1] == '[') {
      at += 2;
      while (at < output.size() && (output[at] < 0x40 || output[at] > 0x7e)) ++at;
    } else {
      ++at;
    }
  }
  return text;
}

}  // namespace veltro::testing
