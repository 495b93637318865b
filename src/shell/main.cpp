// veltro: the program menu. Usage: veltro MENUNAME (the menu file is MENUNAME.mnu).
#include <unistd.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "launcher/batch_files.h"
#include "platform/cp437.h"
#include "platform/posix/terminal_output.h"
#include "platform/posix/terminal_platform.h"
#include "platform/stop.h"
#include "shell/command_line.h"
#include "shell/menu_shell.h"
#include "store/menu_file.h"

namespace {

using namespace veltro;

constexpr int kStoppedStatus = 1;
constexpr int kNoTerminalStatus = 2;

// A stop: the terminal is restored first, then the report goes to standard error, and the
// launch batch is deleted so that the launcher loop does not run the last program again.
// A line on standard error, written at once (the program sets up no streams).
void ReportLine(const std::string& line) {
  platform::WriteFully(STDERR_FILENO, "veltro: " + line + "\n");
}

int ReportStop(const platform::StopError& stop, const platform::Files& files,
               const Text& menuName) {
  std::string report = stop.report;
  if (!stop.file.empty()) report += " (" + platform::Cp437ToUtf8(stop.file) + ")";
  if (!stop.advice.empty()) report += ": " + stop.advice;
  ReportLine(report);
  files.Delete(launcher::LaunchBatchName(menuName));
  return kStoppedStatus;
}

}  // namespace

int main(int argc, char** argv) {
  store::MenuModel model;
  model.menuName = shell::MenuNameFromCommandLine(shell::CommandLineText(argc - 1, argv + 1));
  const platform::Files files(".");
  if (!platform::StandardStreamsAreTerminals()) {
    ReportLine("standard input and standard output must be a terminal");
    // As after a stop: a launcher loop must not find the last launch batch and run it again.
    files.Delete(launcher::LaunchBatchName(model.menuName));
    return kNoTerminalStatus;
  }
  std::optional<platform::TerminalPlatform> terminal;
  try {
    try {
      store::OpenedMenuFile menuFile = store::OpenMenuFile(files, model.menuName);
      terminal.emplace(files);
      shell::StartUp(*terminal, model, menuFile);
      shell::MainKeyLoop(*terminal, model);
    } catch (const platform::StopError&) {
      throw;
    } catch (const std::bad_alloc&) {
      platform::Stop("Out of memory");
    } catch (const std::out_of_range&) {
      platform::Stop("Subscript out of range");
    } catch (const std::exception& failure) {
      platform::Stop(failure.what());
    }
  } catch (const platform::ProgramEnd& end) {
    if (terminal) terminal->Restore();
    return end.status;
  } catch (const platform::StopError& stop) {
    if (terminal) terminal->Restore();
    return ReportStop(stop, files, model.menuName);
  }
}
