#include "batch/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace veltro::batch {
namespace {

constexpr int kCannotRun = 126;
constexpr int kNotFound = 127;
constexpr int kSignalStatusBase = 128;
constexpr const char* kShell = "/bin/sh";

// Ignores Ctrl+C and Ctrl+\ while it lives, as a shell does while its child runs, and a broken
// pipe, so that a child that does not read its input cannot end this process.
class InterruptsIgnored {
 public:
  InterruptsIgnored() {
    for (size_t i = 0; i < kSignals.size(); ++i) Ignore(kSignals[i], saved_[i]);
  }
  ~InterruptsIgnored() {
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
  }
  InterruptsIgnored(const InterruptsIgnored&) = delete;
  InterruptsIgnored& operator=(const InterruptsIgnored&) = delete;

  // In the child: the default handling back, before it starts its program.
  static void RestoreDefaults() {
    for (const int signalNumber : kSignals) signal(signalNumber, SIG_DFL);
  }

 private:
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGQUIT, SIGPIPE};
  static void Ignore(int signalNumber, struct sigaction& saved) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(signalNumber, &ignore, &saved);
  }
  std::array<struct sigaction, kSignals.size()> saved_{};
};

// The terminal's settings on standard input, when it is a terminal.
std::optional<termios> TerminalSettings() {
  termios settings{};
  if (tcgetattr(STDIN_FILENO, &settings) != 0) return std::nullopt;
  return settings;
}

void WriteAll(int fd, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t got = write(fd, text.data() + written, text.size() - written);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    written += static_cast<size_t>(got);
  }
}

// The length of the command line as the user wrote it: the words and the blanks between.
size_t CommandLineLength(const std::vector<std::string>& arguments) {
  size_t length = arguments.size() - 1;
  for (const auto& argument : arguments) length += argument.size();
  return length;
}

// What the child says when its program does not start; the texts are made before the fork.
struct StartFailure {
  std::string tooLong;
  std::string other;
};

StartFailure StartFailureTexts(const std::vector<std::string>& arguments, size_t length) {
  return {"veltro-batch: Command line too long: " + std::to_string(length) +
              " characters, more than this system passes to a program\n",
          "veltro-batch: Cannot run " + arguments.front() + ": "};
}

[[noreturn]] void RunChild(const std::filesystem::path& folder,
                           const std::vector<std::string>& arguments, const StartFailure& failure,
                           int inputFd) {
  InterruptsIgnored::RestoreDefaults();
  if (inputFd >= 0) {
    dup2(inputFd, STDIN_FILENO);
    close(inputFd);
  }
  if (chdir(folder.c_str()) != 0) _exit(kCannotRun);
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(argv.front(), argv.data());
  const int error = errno;
  if (error == E2BIG) {
    WriteAll(STDERR_FILENO, failure.tooLong);
  } else {
    WriteAll(STDERR_FILENO, failure.other + std::strerror(error) + "\n");
  }
  _exit(error == ENOENT ? kNotFound : kCannotRun);
}

int Run(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
        size_t commandLineLength, const std::optional<std::string>& input) {
  const InterruptsIgnored ignored;
  const auto terminalBefore = TerminalSettings();
  const StartFailure failure = StartFailureTexts(arguments, commandLineLength);
  int pipeFds[2] = {-1, -1};
  if (input && pipe(pipeFds) != 0) return kCannotRun;
  const pid_t child = fork();
  if (child < 0) return kCannotRun;
  if (child == 0) {
    if (input) close(pipeFds[1]);
    RunChild(folder, arguments, failure, pipeFds[0]);
  }
  if (input) {
    close(pipeFds[0]);
    WriteAll(pipeFds[1], *input);
    close(pipeFds[1]);
  }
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

}  // namespace

int RunShellLine(const std::filesystem::path& folder, const std::string& commandLine,
                 const std::optional<std::string>& input) {
  return Run(folder, {kShell, "-c", commandLine}, commandLine.size(), input);
}

int RunProgramDirectly(const std::filesystem::path& folder,
                       const std::vector<std::string>& arguments) {
  return Run(folder, arguments, CommandLineLength(arguments), std::nullopt);
}

}  // namespace veltro::batch
