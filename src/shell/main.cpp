// veltro: the program menu. Usage: veltro MENUNAME (the menu file is MENUNAME.mnu).
#include <cstdio>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "launcher/batch_files.h"
#include "platform/cp437.h"
#include "platform/host_arguments.h"
#include "platform/host_platform.h"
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
int ReportStop(const platform::StopError& stop, const platform::Files& files,
               const Text& menuName) {
  std::cerr << "veltro: " << stop.report;
  if (!stop.file.empty()) std::cerr << " (" << platform::Cp437ToUtf8(stop.file) << ")";
  if (!stop.advice.empty()) std::cerr << ": " << stop.advice;
  std::cerr << std::endl;
  files.Delete(launcher::LaunchBatchName(menuName));
  return kStoppedStatus;
}

}  // namespace

int main(int argc, char** argv) {
  store::MenuModel model;
  const std::vector<std::string> arguments = platform::HostArguments(argc, argv);
  std::vector<const char*> words;
  for (const auto& argument : arguments) words.push_back(argument.c_str());
  model.menuName = shell::MenuNameFromCommandLine(
      shell::CommandLineText(static_cast<int>(words.size()), words.data()));
  const platform::Files files(".");
  if (!platform::HostHasConsole()) {
    std::cerr << "veltro: standard input and standard output must be a terminal" << std::endl;
    // As after a stop: a launcher loop must not find the last launch batch and run it again.
    files.Delete(launcher::LaunchBatchName(model.menuName));
    return kNoTerminalStatus;
  }
  std::unique_ptr<platform::Platform> terminal;
  try {
    try {
      store::OpenedMenuFile menuFile = store::OpenMenuFile(files, model.menuName);
      terminal = platform::OpenHostPlatform(files);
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
    terminal.reset();
    return end.status;
  } catch (const platform::StopError& stop) {
    terminal.reset();
    return ReportStop(stop, files, model.menuName);
  }
}
