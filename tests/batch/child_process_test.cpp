#include "batch/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/posix/pseudo_terminal.h"
#include "platform/posix/terminal_handover.h"
#include "support/host_folder.h"

namespace veltro::batch {
namespace {

using testing::PseudoTerminal;
using testing::SameSettings;

constexpr int kKilledStatus = 128 + 9;
constexpr int kSettingsDifferStatus = 1;
constexpr int kWrongStatus = 2;

// Runs `commandLine` with the pseudo terminal as standard input, in a child process so that the
// test's own input stays as it is; the child's exit status tells whether the terminal's settings
// afterwards are those from before.
int SettingsAfter(const PseudoTerminal& pty, const std::string& commandLine, int expectedStatus) {
  const pid_t child = fork();
  if (child == 0) {
    dup2(pty.terminal(), STDIN_FILENO);
    const termios before = pty.Settings();
    const int status = RunShellLine(std::filesystem::temp_directory_path(), commandLine);
    if (status != expectedStatus) _exit(kWrongStatus);
    _exit(SameSettings(pty.Settings(), before) ? 0 : kSettingsDifferStatus);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RunShellLine, AProgramKilledInRawModeLeavesTheTerminalAsItWas) {
  const char* const killedPrograms[] = {
      "stty raw -echo; kill -9 $$",
      // A shell whose program was killed reports it as 128 + the signal.
      "stty raw -echo; sh -c 'kill -9 $$'; exit $?",
  };
  for (const char* commandLine : killedPrograms) {
    PseudoTerminal pty;
    EXPECT_EQ(SettingsAfter(pty, commandLine, kKilledStatus), 0) << commandLine;
  }
}

// Runs `commandLine` with the pseudo terminal as standard input and output, in a child process;
// returns what the terminal was sent.
std::string OutputOf(const PseudoTerminal& pty, const std::string& commandLine) {
  const pid_t child = fork();
  if (child == 0) {
    dup2(pty.terminal(), STDIN_FILENO);
    dup2(pty.terminal(), STDOUT_FILENO);
    RunShellLine(std::filesystem::temp_directory_path(), commandLine);
    _exit(0);
  }
  waitpid(child, nullptr, 0);
  return pty.TakeOutput();
}

TEST(RunShellLine, AKilledProgramsScreenModesGoOffOnTheTerminal) {
  // A full-screen program that turned on the alternate screen, mouse reports and a
  // synchronized update, then was killed.
  const std::string screenModesOn = "printf '\\033[?1049h\\033[?1000h\\033[?1006h\\033[?2026h'";
  PseudoTerminal pty;
  const std::string killed = OutputOf(pty, screenModesOn + "; kill -9 $$");
  ASSERT_GE(killed.size(), platform::kAfterKilledProgramBytes.size());
  EXPECT_EQ(killed.substr(killed.size() - platform::kAfterKilledProgramBytes.size()),
            platform::kAfterKilledProgramBytes);
  // A program that ends by itself restored the terminal itself, or never changed it.
  EXPECT_EQ(OutputOf(pty, "printf done; exit 3"), "done");
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The hexadecimal mask on the line of /proc/PID/status that begins with `field`.
unsigned long StatusMask(const std::string& status, const std::string& field) {
  const size_t at = status.find("\n" + field + ":");
  return at == std::string::npos ? ~0UL
                                 : std::stoul(status.substr(at + field.size() + 2), nullptr, 16);
}

TEST(RunShellLine, TheProgramStartsInItsFolderWithItsInputAndTheDefaultSignals) {
  if (!std::filesystem::exists("/proc/self/status")) GTEST_SKIP() << "no /proc on this system";
  testing::TemporaryFolder folder;
  // This process blocks Ctrl+C meanwhile: the program must not inherit that, nor the ignored
  // signals of the wait.
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &interrupt, &before);
  const int status = RunShellLine(
      folder.path(), "cat > IN.TXT; cat /proc/self/status > STATUS.TXT; exit 4", "piped\n");
  sigprocmask(SIG_SETMASK, &before, nullptr);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(ReadFile(folder.path() / "IN.TXT"), "piped\n");
  const std::string programStatus = ReadFile(folder.path() / "STATUS.TXT");
  const unsigned long interruptQuitPipe =
      (1UL << (SIGINT - 1)) | (1UL << (SIGQUIT - 1)) | (1UL << (SIGPIPE - 1));
  EXPECT_EQ(StatusMask(programStatus, "SigIgn") & interruptQuitPipe, 0UL) << programStatus;
  EXPECT_EQ(StatusMask(programStatus, "SigBlk"), 0UL) << programStatus;
}

TEST(RunProgramDirectly, AProgramThatCannotStartIsReportedWithTheShellsStatus) {
  testing::TemporaryFolder folder;
  EXPECT_EQ(RunProgramDirectly(folder.path(), {"no-such-program-anywhere"}), 127);
  // A folder that is gone: the start fails, nothing runs.
  EXPECT_EQ(RunProgramDirectly(folder.path() / "gone", {"true"}), 126);
}

}  // namespace
}  // namespace veltro::batch
