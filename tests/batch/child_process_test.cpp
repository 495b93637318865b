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

}  // namespace
}  // namespace veltro::batch
