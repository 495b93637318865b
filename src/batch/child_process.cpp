#include "batch/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace veltro::batch {
namespace {

constexpr int kCannotRun = 127;
constexpr int kSignalStatusBase = 128;
constexpr const char* kShell = "/bin/sh";

// Ignores Ctrl+C and Ctrl+\ while it lives, as a shell does while its child runs.
class InterruptsIgnored {
 public:
  InterruptsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~InterruptsIgnored() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }
  InterruptsIgnored(const InterruptsIgnored&) = delete;
  InterruptsIgnored& operator=(const InterruptsIgnored&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

// The terminal's settings on standard input, when it is a terminal.
std::optional<termios> TerminalSettings() {
  termios settings{};
  if (tcgetattr(STDIN_FILENO, &settings) != 0) return std::nullopt;
  return settings;
}

[[noreturn]] void RunChild(const std::filesystem::path& folder, const std::string& commandLine) {
  signal(SIGINT, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
  if (chdir(folder.c_str()) != 0) _exit(kCannotRun);
  execl(kShell, "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
  _exit(kCannotRun);
}

}  // namespace

int RunShellLine(const std::filesystem::path& folder, const std::string& commandLine) {
  const InterruptsIgnored ignored;
  const auto terminalBefore = TerminalSettings();
  const pid_t child = fork();
  if (child < 0) return kCannotRun;
  if (child == 0) RunChild(folder, commandLine);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kCannotRun;
  }
  const int exitStatus =
      WIFSIGNALED(status) ? kSignalStatusBase + WTERMSIG(status) : WEXITSTATUS(status);
  // A program killed by a signal (the shell reports its child's as 128 + the signal) had no
  // chance to restore the terminal; as a shell does, the settings go back to what they were,
  // so that the next program and the menu do not start in its raw mode.
  if (exitStatus > kSignalStatusBase && terminalBefore) {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &*terminalBefore);
  }
  return exitStatus;
}

}  // namespace veltro::batch
