#include "batch/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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
  const pid_t child = fork();
  if (child < 0) return kCannotRun;
  if (child == 0) RunChild(folder, commandLine);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kCannotRun;
  }
  if (WIFSIGNALED(status)) return kSignalStatusBase + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace veltro::batch
