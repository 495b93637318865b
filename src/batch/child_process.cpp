#include "batch/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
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

  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGQUIT, SIGPIPE};

 private:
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

void WriteAll(int fd, std::string_view text) {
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

// Why a program did not start, in words, on standard error; the status a shell would give.
int ReportStartFailure(const std::vector<std::string>& arguments, size_t commandLineLength,
                       int error) {
  std::string report = "veltro-batch: ";
  if (error == E2BIG) {
    report += "Command line too long: " + std::to_string(commandLineLength) +
              " characters, more than this system passes to a program\n";
  } else if (error == ENOENT) {
    report += arguments.front() + ": not found\n";
  } else {
    report += "Cannot run " + arguments.front() + ": " + std::strerror(error) + "\n";
  }
  WriteAll(STDERR_FILENO, report);
  return error == ENOENT ? kNotFound : kCannotRun;
}

// Starts the program in `folder`, the signals this process ignores back to their default and
// standard input from `inputFd` when there is one. vfork, so that the start costs no copy of
// this process; the child only sets up and starts the program. Returns the child, or -1 with
// `error` telling why the program did not start.
pid_t StartChild(const std::string& file, const std::vector<char*>& argv,
                 const std::filesystem::path& folder, int inputFd, int& error) {
  volatile int childError = 0;
  const pid_t child = vfork();
  if (child == 0) {
    for (const int signalNumber : InterruptsIgnored::kSignals) signal(signalNumber, SIG_DFL);
    if (inputFd >= 0) dup2(inputFd, STDIN_FILENO);
    if (chdir(folder.c_str()) == 0) execve(file.c_str(), argv.data(), environ);
    childError = errno;
    _exit(kCannotRun);
  }
  error = child < 0 ? errno : childError;
  if (child > 0 && error != 0) waitpid(child, nullptr, 0);
  return error == 0 ? child : -1;
}

// What a start that failed does: reports it, or hands the command line to the shell.
struct OnStartFailure {
  size_t commandLineLength;
  // The command line for the shell when the file is no program the system can start.
  const std::string* shellLine = nullptr;
};

int Run(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
        const OnStartFailure& onFailure, const std::optional<std::string>& input);

int RunInShell(const std::filesystem::path& folder, const std::string& commandLine,
               const std::optional<std::string>& input) {
  return Run(folder, {kShell, "-c", commandLine}, {commandLine.size()}, input);
}

int Run(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
        const OnStartFailure& onFailure, const std::optional<std::string>& input) {
  const InterruptsIgnored ignored;
  const auto terminalBefore = TerminalSettings();
  int pipeFds[2] = {-1, -1};
  if (input && pipe2(pipeFds, O_CLOEXEC) != 0) return kCannotRun;
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string file = ProgramFile(arguments.front());
  int error = ENOENT;
  const pid_t child =
      file.empty() ? -1 : StartChild(file, argv, folder, input ? pipeFds[0] : -1, error);
  if (input) {
    close(pipeFds[0]);
    if (error == 0) WriteAll(pipeFds[1], *input);
    close(pipeFds[1]);
  }
  if (error == ENOEXEC && onFailure.shellLine)
    return RunInShell(folder, *onFailure.shellLine, input);
  if (error != 0) return ReportStartFailure(arguments, onFailure.commandLineLength, error);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kCannotRun;
  }
  const int exitStatus =
      WIFSIGNALED(status) ? kSignalStatusBase + WTERMSIG(status) : WEXITSTATUS(status);
  // A program killed by a signal (the shell reports its child's as 128 + the signal) had no
  // chance to restore the terminal; as a shell does, the settings go back to what they were,
  // so that the next program and the menu do not start in its raw mode, and the screen modes it
  // may have set go off.
  if (exitStatus > kSignalStatusBase) {
    if (terminalBefore) tcsetattr(STDIN_FILENO, TCSADRAIN, &*terminalBefore);
    if (isatty(STDOUT_FILENO)) WriteAll(STDOUT_FILENO, kTerminalGiveBackBytes);
  }
  return exitStatus;
}

}  // namespace

std::string ProgramFile(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* searchPath = std::getenv("PATH");
  std::string_view folders(searchPath == nullptr ? "/usr/bin:/bin" : searchPath);
  for (;;) {
    const size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + name;
    struct stat status {};
    if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) return {};
    folders.remove_prefix(colon + 1);
  }
}

int RunShellLine(const std::filesystem::path& folder, const std::string& commandLine,
                 const std::optional<std::string>& input) {
  return RunInShell(folder, commandLine, input);
}

int RunProgramDirectly(const std::filesystem::path& folder,
                       const std::vector<std::string>& arguments) {
  return Run(folder, arguments, {CommandLineLength(arguments)}, std::nullopt);
}

int RunPlainCommand(const std::filesystem::path& folder, const std::vector<std::string>& words,
                    const std::string& commandLine) {
  return Run(folder, words, {commandLine.size(), &commandLine}, std::nullopt);
}

}  // namespace veltro::batch
