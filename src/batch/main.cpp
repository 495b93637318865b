// veltro-batch: runs the launcher loop's batch files as DOS's command interpreter would.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "batch/arguments.h"
#include "batch/batch_runner.h"
#include "batch/pause_key.h"
#include "batch/program_lookup.h"
#include "platform/cp437.h"
#include "platform/running_batches.h"

namespace {

using namespace veltro;

constexpr int kBatchMissingStatus = 1;
constexpr int kUsageStatus = 2;

constexpr const char* kHelp =
    "Runs a DOS batch file as DOS's command interpreter would: veltro's launcher loop and the\n"
    "batch files of its items.\n"
    "\n"
    "  --drive LETTER=FOLDER  maps a drive to a folder (drive C: is the current folder)\n"
    "  --no-pause-on-error    goes on at once after a program that failed, instead of saying\n"
    "                         so and waiting for a key (it waits only on a terminal)\n"
    "  --help (-h), --version  this text, the version\n"
    "\n"
    "Exit status: that of the last program the batch ran (1 when veltro stopped with a\n"
    "failure, which ends the loop), 1 when the batch file is missing, 2 for a wrong command\n"
    "line.\n";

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
  const auto arguments = batch::ParseArguments({argv + 1, argv + argc});
  if (!arguments.error.empty()) {
    std::cerr << "veltro-batch: " << arguments.error << "\n" << batch::kUsage << std::endl;
    return kUsageStatus;
  }
  if (arguments.help) {
    std::cout << batch::kUsage << "\n" << kHelp;
    return 0;
  }
  if (arguments.version) {
    std::cout << "veltro-batch " << VELTRO_VERSION << "\n";
    return 0;
  }
  batch::BatchSession session{
      {}, std::cout, [] { batch::WaitForPauseKey(STDIN_FILENO); }, VeltroBinary(argv[0])};
  session.pauseOnError = arguments.pauseOnError && isatty(STDIN_FILENO) == 1;
  session.running = platform::RunningBatches();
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
    std::cout << "Batch file missing (" << arguments.batchFile << ")" << std::endl;
    return kBatchMissingStatus;
  }
  std::vector<Text> parameters{platform::Utf8ToCp437(arguments.batchFile)};
  for (const auto& parameter : arguments.parameters) {
    parameters.push_back(platform::Utf8ToCp437(parameter));
  }
  batch::RunBatch(session, *file, std::move(parameters));
  return session.lastStatus;
}
