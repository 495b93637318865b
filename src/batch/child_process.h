#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltro::batch {

// The program file that `name` names: itself when it holds a "/", else the first executable
// file of that name in the folders of the PATH, as the shell finds it. Empty when there is none.
std::string ProgramFile(const std::string& name);

// Runs `commandLine` with /bin/sh -c in `folder` and waits for it; the child has the terminal
// (standard input, output and error) and the default handling of Ctrl+C, which meanwhile
// leaves this process alone. With `input`, the child's standard input is a pipe that carries
// that text instead. When a signal ends the child, the terminal's settings are put back as they
// were before it started, and a terminal on standard output is sent the bytes that turn its screen
// modes off (kAfterKilledProgramBytes). Returns the child's exit status (128 + the signal that
// ended it). A command line too long for the system, a folder that cannot be entered and an input
// pipe that cannot be made are reported on standard error in words, with the status 126.
int RunShellLine(const std::filesystem::path& folder, const std::string& commandLine,
                 const std::optional<std::string>& input = std::nullopt);

// Runs the program `arguments`[0] (found on the PATH when it holds no "/") with these
// arguments, no shell between, as RunShellLine runs its shell. A program that cannot be started is
// reported on standard error, with the status 126 (127 when it does not exist).
int RunProgramDirectly(const std::filesystem::path& folder,
                       const std::vector<std::string>& arguments);

// Where a child's standard input and output come from and go: an open descriptor, or -1 for
// those of this process.
struct Streams {
  int input = -1;
  int output = -1;
};

// Runs the program `arguments`[0] as RunProgramDirectly does, its standard input and output
// those of `streams`; a file that the system cannot start as a program (a script without "#!")
// runs in /bin/sh with the same arguments, as the shell would run it.
int RunWithStreams(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                   const Streams& streams);

// Runs a plain command line, split into its `words`, as /bin/sh would run it but without the
// shell: the program is found on the PATH. A file that the system cannot start as a program (a
// script without "#!") goes to the shell as `commandLine` after all.
int RunPlainCommand(const std::filesystem::path& folder, const std::vector<std::string>& words,
                    const std::string& commandLine);

}  // namespace veltro::batch
