#include "batch/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/posix/pseudo_terminal.h"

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
  ASSERT_GE(killed.size(), kTerminalGiveBackBytes.size());
  EXPECT_EQ(killed.substr(killed.size() - kTerminalGiveBackBytes.size()), kTerminalGiveBackBytes);
  // A program that ends by itself restored the terminal itself, or never changed it.
  EXPECT_EQ(OutputOf(pty, "printf done; exit 3"), "done");
}

}  // namespace
}  // namespace veltro::batch
