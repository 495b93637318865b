// veltro: the program menu. Usage: veltro [--mouse | --no-mouse] [--] MENUNAME (the menu file is
// MENUNAME.mnu); veltro --help.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/batch_files.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/host_arguments.h"
#include "platform/host_platform.h"
#include "platform/running_batches.h"
#include "platform/stop.h"
#include "shell/command_line.h"
#include "shell/menu_lookup.h"
#include "shell/menu_shell.h"
#include "shell/program_options.h"
#include "store/menu_file.h"

namespace {

using namespace veltro;

constexpr int kStoppedStatus = 1;
// From this many items on, a menu's memory goes back to the system with the process, without
// its texts being freed one by one first: for a million items that would take longer than the
// rest of the way out.
constexpr int kItemsLeftToTheSystem = 100000;
constexpr int kNoTerminalStatus = 2;

// `text`, every byte of it, on `stream`: without iostreams, which would cost the start-up time.
void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// A stop, once the terminal is given back: the report goes to standard error, and the launch
// batch is deleted so that the launcher loop does not run the last program again. Returns the
// exit status.
int ReportStop(const platform::StopError& stop, const platform::Files& files, const Text& menuName,
               store::PathsShown shown) {
  std::string report = "veltro: " + stop.report;
  if (!stop.file.empty()) report += " (" + platform::Cp437ToUtf8(stop.file) + ")";
  if (!stop.advice.empty()) report += ": " + stop.advice;
  Write(stderr, report + "\n");
  if (const std::string hint = shell::MenuFileHint(files, stop, menuName, shown); !hint.empty()) {
    Write(stderr, "veltro: " + hint + "\n");
  }
  launcher::DeleteLaunchBatch(files, menuName, launcher::RunningBatch::kKeep);
  return stop.signal != 0 ? platform::kSignalStatusBase + stop.signal : kStoppedStatus;
}

// The menu on the host's terminal, until ESC or a launch; returns the exit status. The terminal
// is taken over once the menu file is open and given back by its owner whichever way this
// ends, so that a stop's report is printed on the terminal as it was found. Any failure other
// than a stop is turned into one: out of memory, or an internal error that names it.
int RunMenu(const platform::HostFiles& files, store::Menu& menu, platform::PlatformOptions options,
            store::PathsShown shown) {
  try {
    files.RemoveLeftTemporaries(store::MenuFileName(menu.menuName));
    store::OpenedMenuFile menuFile = shell::OpenStartMenu(files, menu.menuName, shown);
    const std::unique_ptr<platform::Console> host = platform::OpenHostPlatform(options);
    browse::BrowseState highlight = shell::StartUp(*host, menu, menuFile);
    return shell::MainKeyLoop(*host, files, menu, highlight);
  } catch (...) {
    throw platform::StopForException(std::current_exception());
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::IgnoreFailedWriteSignals();
  const std::vector<std::string> arguments = platform::HostArguments(argc, argv);
  std::vector<const char*> argumentWords;
  for (const std::string& argument : arguments) argumentWords.push_back(argument.c_str());
  const int argumentCount = static_cast<int>(argumentWords.size());
  const shell::ProgramOptions options =
      shell::ReadProgramOptions(argumentCount, argumentWords.data(), std::getenv("VELTRO_MOUSE"));
  if (options.exitStatus) {
    Write(options.answerIsError ? stderr : stdout, options.answer);
    return *options.exitStatus;
  }
  const platform::HostFiles files(".");
  store::Menu menu;
  menu.menuName = shell::WithoutMenuExtension(
      files, shell::MenuNameFromCommandLine(shell::CommandLineText(
                 argumentCount - options.menuWordsAt, argumentWords.data() + options.menuWordsAt)));
  if (const auto problem = platform::HostConsoleProblem()) {
    Write(stderr, "veltro: " + *problem + "\n");
    // As after a stop: a launcher loop must not find the last launch batch and run it again.
    launcher::DeleteLaunchBatch(files, menu.menuName, launcher::RunningBatch::kKeep);
    return kNoTerminalStatus;
  }
  // In the loop of veltro-batch, which names its private folder to veltro, the user stands in
  // the folder veltro-batch was started in, not in the menu's: messages name files by their
  // absolute paths.
  const char* loopFolder = std::getenv(platform::kBatchFolderVariable);
  const store::PathsShown shown = loopFolder != nullptr && *loopFolder != '\0'
                                      ? store::PathsShown::kAbsolute
                                      : store::PathsShown::kAsGiven;
  try {
    const int status = RunMenu(files, menu, platform::PlatformOptions{options.mouse}, shown);
    if (menu.itemCount() >= kItemsLeftToTheSystem) {
      std::fflush(nullptr);
      std::_Exit(status);
    }
    return status;
  } catch (const platform::StopError& stop) {
    return ReportStop(stop, files, menu.menuName, shown);
  }
}
