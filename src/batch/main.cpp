// veltro-batch: runs the launcher loop's batch files as DOS's command interpreter would.
// Usage: veltro-batch [--drive LETTER=FOLDER]... FILE.BAT
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

#include "batch/arguments.h"
#include "batch/batch_runner.h"
#include "batch/pause_key.h"
#include "batch/program_lookup.h"
#include "platform/cp437.h"

namespace {

using namespace veltro;

constexpr int kBatchMissingStatus = 1;
constexpr int kUsageStatus = 2;

// The file `veltro` beside this program.
std::filesystem::path VeltroBinary(const char* programPath) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(programPath, error);
  return self.parent_path() / "veltro";
}

// The batch file named on the command line: a host path, or a DOS name on drive C:.
std::optional<std::filesystem::path> FindBatchFile(const batch::BatchSession& session,
                                                   const std::string& name) {
  std::error_code error;
  if (std::filesystem::is_regular_file(name, error)) return std::filesystem::absolute(name);
  const auto program = batch::FindProgram(session.drives, platform::Utf8ToCp437(name), {});
  if (program.kind == batch::Program::Kind::kBatch) return program.host;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h" || first == "--version") {
    std::cout << (first == "--version" ? "veltro-batch " VELTRO_VERSION : batch::kUsage)
              << std::endl;
    return 0;
  }
  const auto arguments = batch::ParseArguments({argv + 1, argv + argc});
  if (!arguments.error.empty()) {
    std::cerr << "veltro-batch: " << arguments.error << "\n" << batch::kUsage << std::endl;
    return kUsageStatus;
  }
  batch::BatchSession session{
      {}, std::cout, [] { batch::WaitForPauseKey(STDIN_FILENO); }, VeltroBinary(argv[0])};
  std::error_code error;
  session.drives.Map('C', std::filesystem::current_path());
  for (const auto& [letter, folder] : arguments.drives) {
    if (!std::filesystem::is_directory(folder, error)) {
      std::cerr << "veltro-batch: no such folder for drive " << letter << ": " << folder.string()
                << std::endl;
      return kUsageStatus;
    }
    session.drives.Map(letter, std::filesystem::absolute(folder));
  }
  const auto file = FindBatchFile(session, arguments.batchFile);
  if (!file) {
    std::cout << "Batch file missing" << std::endl;
    return kBatchMissingStatus;
  }
  batch::RunBatch(session, *file);
  return 0;
}
