#include "batch/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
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

#include "platform/posix/file_descriptor.h"
#include "platform/posix/terminal_handover.h"
#include "platform/posix/write_all.h"
#include "platform/stop.h"

namespace veltro::batch {
namespace {

constexpr int kCannotRun = 126;
constexpr int kNotFound = 127;
constexpr const char* kShell = "/bin/sh";

// Ignores Ctrl+C and Ctrl+\ while it lives, as a shell does while its child runs, a broken
// pipe, so that a child that does not read its input cannot end this process, and Ctrl+Z, so
// that this process stops only once its child has (WaitForChild).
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

  static constexpr std::array<int, 4> kSignals = {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP};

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

// Stops this process by the signal that stopped the child, taken the default way for the
// moment (Ctrl+Z's is ignored while a child runs); returns when the process goes on.
void StopAsTheChildDid(int stopSignal) {
  struct sigaction stopping {};
  stopping.sa_handler = SIG_DFL;
  sigemptyset(&stopping.sa_mask);
  struct sigaction before {};
  sigaction(stopSignal, &stopping, &before);
  raise(stopSignal);
  sigaction(stopSignal, &before, nullptr);
}

// Waits for the child to end; returns its wait status, or nothing when the wait fails. When the
// child stops (Ctrl+Z), this process stops too, so that the shell sees the job stopped, and
// waits on when the job goes on. Stopping only after the child has: veltro gives the terminal
// back to the shell before it stops, and a shell that took the terminal back sooner, when this
// process stopped, would stop veltro again on its way (a background process that sets the
// terminal's modes), to be left stopped, the terminal in the shell's mode, after "fg".
std::optional<int> WaitForChild(pid_t child) {
  int status = 0;
  for (;;) {
    if (waitpid(child, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (!WIFSTOPPED(status)) return status;
    StopAsTheChildDid(WSTOPSIG(status));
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
  platform::WriteAll(STDERR_FILENO, report);
  return error == ENOENT ? kNotFound : kCannotRun;
}

// How a child starts: in its folder, with the signals that this process ignores back to their
// default, no signal blocked, and standard input and output from `streams` where it names them. The
// attributes are set up here so that the child itself only starts the program.
class StartSettings {
 public:
  StartSettings(const std::filesystem::path& folder, const Streams& streams) {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&actions_);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signalNumber : InterruptsIgnored::kSignals) sigaddset(&defaults, signalNumber);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    error_ = posix_spawnattr_setsigdefault(&attributes_, &defaults);
    if (error_ == 0) error_ = posix_spawnattr_setsigmask(&attributes_, &noneBlocked);
    if (error_ == 0) {
      error_ =
          posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    if (error_ == 0) error_ = posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
    if (error_ == 0 && streams.input >= 0) {
      error_ = posix_spawn_file_actions_adddup2(&actions_, streams.input, STDIN_FILENO);
    }
    if (error_ == 0 && streams.output >= 0) {
      error_ = posix_spawn_file_actions_adddup2(&actions_, streams.output, STDOUT_FILENO);
    }
  }
  ~StartSettings() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  StartSettings(const StartSettings&) = delete;
  StartSettings& operator=(const StartSettings&) = delete;

  // Starts `file`; returns the child, or -1 with `error` telling why the program did not start.
  pid_t Start(const std::string& file, const std::vector<char*>& argv, int& error) const {
    pid_t child = -1;
    error = error_;
    if (error == 0)
      error = posix_spawn(&child, file.c_str(), &actions_, &attributes_, argv.data(), environ);
    return error == 0 ? child : -1;
  }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
  int error_ = 0;
};

// The pipe that carries a child's input: the end it reads, the end this process writes.
struct InputPipe {
  platform::FileDescriptor read;
  platform::FileDescriptor write;
};

// A pipe whose ends programs started later do not inherit; nothing, with errno set, when the
// system cannot make one.
std::optional<InputPipe> MakeInputPipe() {
  int fds[2] = {-1, -1};
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  return InputPipe{platform::FileDescriptor(fds[0]), platform::FileDescriptor(fds[1])};
}

// What a start that failed does: reports it, or hands the command line to the shell.
struct OnStartFailure {
  size_t commandLineLength;
  // The command line for the shell when the file is no program the system can start.
  const std::string* shellLine = nullptr;
  // Such a file (a script without "#!") runs in the shell with its arguments instead, as the
  // shell runs it.
  bool scriptInShell = false;
};

int Run(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
        const OnStartFailure& onFailure, const std::optional<std::string>& input,
        Streams streams = {});

int RunInShell(const std::filesystem::path& folder, const std::string& commandLine,
               const std::optional<std::string>& input) {
  return Run(folder, {kShell, "-c", commandLine}, {commandLine.size()}, input);
}

int Run(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
        const OnStartFailure& onFailure, const std::optional<std::string>& input, Streams streams) {
  const InterruptsIgnored ignored;
  const auto terminalBefore = TerminalSettings();
  std::optional<InputPipe> inputPipe;
  if (input && !(inputPipe = MakeInputPipe())) {
    platform::WriteAll(STDERR_FILENO, "veltro-batch: Cannot make a pipe for the input of " +
                                          arguments.front() + ": " + std::strerror(errno) + "\n");
    return kCannotRun;
  }
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  if (access(folder.c_str(), X_OK) != 0) {
    platform::WriteAll(STDERR_FILENO, "veltro-batch: Cannot change to the folder " +
                                          folder.string() + ": " + std::strerror(errno) + "\n");
    return kCannotRun;
  }
  const std::string file = ProgramFile(arguments.front());
  int error = ENOENT;
  pid_t child = -1;
  if (!file.empty()) {
    if (inputPipe) streams.input = inputPipe->read.get();
    const StartSettings settings(folder, streams);
    child = settings.Start(file, argv, error);
  }
  if (inputPipe) {
    inputPipe->read.Close();
    if (error == 0) platform::WriteAll(inputPipe->write.get(), *input);
    inputPipe->write.Close();
  }
  if (error == ENOEXEC && onFailure.shellLine)
    return RunInShell(folder, *onFailure.shellLine, input);
  if (error == ENOEXEC && onFailure.scriptInShell) {
    std::vector<std::string> script{kShell, file};
    script.insert(script.end(), arguments.begin() + 1, arguments.end());
    return Run(folder, script, {onFailure.commandLineLength}, input, streams);
  }
  if (error != 0) return ReportStartFailure(arguments, onFailure.commandLineLength, error);
  const auto waited = WaitForChild(child);
  if (!waited) return kCannotRun;
  const int status = *waited;
  const int exitStatus =
      WIFSIGNALED(status) ? platform::kSignalStatusBase + WTERMSIG(status) : WEXITSTATUS(status);
  // A program killed by a signal (the shell reports its child's as 128 + the signal) had no
  // chance to restore the terminal; as a shell does, the settings go back to what they were,
  // so that the next program and the menu do not start in its raw mode, and the screen modes it
  // may have set go off.
  if (exitStatus > platform::kSignalStatusBase) {
    if (terminalBefore) {
      platform::GiveBackTerminalSettings(STDIN_FILENO, *terminalBefore, "veltro-batch");
    }
    if (isatty(STDOUT_FILENO))
      platform::WriteAll(STDOUT_FILENO, platform::kAfterKilledProgramBytes);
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

int RunWithStreams(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                   const Streams& streams) {
  return Run(folder, arguments, {CommandLineLength(arguments), nullptr, true}, std::nullopt,
             streams);
}

int RunPlainCommand(const std::filesystem::path& folder, const std::vector<std::string>& words,
                    const std::string& commandLine) {
  return Run(folder, words, {commandLine.size(), &commandLine}, std::nullopt);
}

}  // namespace veltro::batch
