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
#include "batch/loop_start.h"
#include "batch/pause_key.h"
#include "batch/private_folder.h"
#include "platform/cp437.h"
#include "platform/running_batches.h"

namespace {

using namespace veltro;

constexpr int kMissingStatus = batch::kMissingBatchStatus;
constexpr int kUsageStatus = 2;

constexpr const char* kHelp =
    "Runs a DOS batch file as DOS's command interpreter would: veltro's launcher loop and the\n"
    "batch files of its items.\n"
    "\n"
    "Drive C: is the folder of FILE.BAT (the current folder for a DOS name such as\n"
    "C:\\MENUS\\START.BAT); MENU.mnu runs the standard loop of that menu, from its folder, and\n"
    "so does MENU, or menu, when no batch file has that name.\n"
    "The batch files that veltro writes for this run are kept in a private folder of its own.\n"
    "\n"
    "  --drive LETTER=FOLDER  maps a drive to a folder (C: too, whatever the file's folder)\n"
    "  --no-pause-on-error    goes on at once after a program that failed, instead of saying\n"
    "                         so and waiting for a key (it waits only on a terminal)\n"
    "  --help (-h, /?), --version  this text, the version\n"
    "\n"
    "A veltro that fails ends the batch that started it, so a sub-menu that does not open\n"
    "returns to its parent; Ctrl+C in the menu ends the loop.\n"
    "\n"
    "A batch file that another user owns in a folder others can write is not run.\n"
    "\n"
    "Exit status: that of the last program the batch ran, 1 when the batch file or the menu\n"
    "file is missing or not run, 2 for a wrong command line.\n";

// The file `veltro` beside this program.
std::filesystem::path VeltroBinary(const char* programPath) {
  // The link names the running binary even when the program was found through the PATH, where
  // argv[0] may hold no folder. Only when it cannot be read is argv[0] used, taken from the
  // current folder.
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(programPath, error);
  return self.parent_path() / "veltro";
}

// Tells whether the command line gave C: a folder, which the loop's own folder must then not
// replace.
bool MapsDriveC(const batch::BatchArguments& arguments) {
  for (const auto& [letter, folder] : arguments.drives) {
    if (letter == 'C') return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = batch::ParseArguments({argv + 1, argv + argc});
  if (!arguments.error.empty()) {
    std::cerr << "veltro-batch: " << arguments.error << "\n" << batch::kUsage << std::endl;
    return kUsageStatus;
  }
  if (arguments.help) {
    std::cout << batch::kUsage << "\n\n" << kHelp;
    return 0;
  }
  if (arguments.version) {
    std::cout << "veltro-batch " << VELTRO_VERSION << "\n";
    return 0;
  }
  const bool terminal = isatty(STDIN_FILENO) == 1;
  batch::BatchSession session{
      {},
      std::cout,
      [] { return batch::WaitForPauseKey(STDIN_FILENO) == batch::PauseEnd::kInterrupt; },
      VeltroBinary(argv[0])};
  session.pauseOnError = arguments.pauseOnError && terminal;
  if (terminal) session.confirmTerminate = [] { return batch::WaitForYesOrNo(STDIN_FILENO); };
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
  std::string report;
  auto start = arguments.menu ? batch::MenuLoopStart(arguments.batchFile, report)
                              : batch::FindBatchStart(session.drives, arguments.batchFile, report);
  if (!start) {
    std::cout << report << std::endl;
    return kMissingStatus;
  }
  if (start->menuLoop && !arguments.parameters.empty()) {
    std::cerr << "veltro-batch: a menu file takes no parameters\n" << batch::kUsage << std::endl;
    return kUsageStatus;
  }
  if (start->loopFolder && !MapsDriveC(arguments)) session.drives.Map('C', *start->loopFolder);
  const auto privateFolder = batch::PrivateFolder::Make(report);
  if (!privateFolder) {
    std::cerr << "veltro-batch: " << report << std::endl;
    return kMissingStatus;
  }
  session.batchFolder.root = privateFolder->path();
  std::vector<Text> parameters{platform::Utf8ToCp437(arguments.batchFile)};
  for (const auto& parameter : arguments.parameters) {
    parameters.push_back(platform::Utf8ToCp437(parameter));
  }
  batch::RunBatch(session, std::move(start->batch), std::move(parameters));
  return session.lastStatus;
}
