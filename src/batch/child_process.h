#pragma once

#include <filesystem>
#include <string>

namespace veltro::batch {

// Runs `commandLine` with /bin/sh -c in `folder` and waits for it; the child has the terminal
// (standard input, output and error) and the default handling of Ctrl+C, which meanwhile
// leaves this process alone. When a signal ends the child, the terminal's settings are put back
// as they were before it started. Returns the child's exit status (128 + the signal that ended
// it).
int RunShellLine(const std::filesystem::path& folder, const std::string& commandLine);

}  // namespace veltro::batch
