#include "launcher/batch_files.h"

#include "launcher/command_drive.h"
#include "launcher/running_batch_guard.h"
#include "store/menu_model.h"

namespace veltro::launcher {
namespace {

const Text kBatchExtension = ".bat";
const Text kCallPrefix = "CALL ";
const Text kLoopLabel = "ravix";
const Text kVeltroProgram = "c:\\veltro ";
// Every launch batch ends on the root of drive C:, where the launcher loop runs.
const std::vector<Text> kBackToRoot = {"C:", "CD \\"};

// The line that runs the item's program. A batch file named without CALL would take over for
// good, so the launch batch's last lines would never run and the loop would look for the launch
// batch in the program's directory; with CALL the batch comes back.
Text ProgramLine(const Text& program) {
  const Text firstWord = program.substr(0, program.find(' '));
  const bool namesBatch = EndsWithIgnoringCase(firstWord, kBatchExtension);
  return namesBatch ? kCallPrefix + program : program;
}

// Where the program path of the command is split into its first folder and the rest: its first
// "\", looked for only in the command's first word (up to the first blank), so that the
// parameters of a DOS program (WP C:\DOC\A.TXT) and a shell line's backslashes
// (printf "a\n") reach the program whole. Text::npos when that word holds none.
size_t ProgramPathSeparator(const Text& command) {
  const size_t separator = command.find('\\');
  return separator < command.find(' ') ? separator : Text::npos;
}

}  // namespace

Text LaunchBatchName(const Text& menuName) {
  return menuName + kBatchExtension;
}

Text CommandWithoutDrive(const Text& command) {
  if (!NamesDrive(command)) return command;
  const bool rootFollows = command.size() > 2 && command[2] == '\\';
  return command.substr(rootFollows ? 3 : 2);
}

std::vector<Text> LaunchBatchLines(const Text& command) {
  std::vector<Text> lines;
  if (NeedsDriveLine(command)) lines.push_back(DriveText(command));
  const Text shortened = CommandWithoutDrive(command);
  const size_t separator = ProgramPathSeparator(shortened);
  if (separator != Text::npos) {
    lines.push_back("CD \\" + shortened.substr(0, separator));
    lines.push_back(ProgramLine(shortened.substr(separator + 1)));
  } else if (store::IsSubmenuCommand(shortened)) {
    lines.push_back(shortened + kBatchExtension);
  } else {
    lines.push_back(ProgramLine(shortened));
  }
  lines.insert(lines.end(), kBackToRoot.begin(), kBackToRoot.end());
  return lines;
}

std::vector<Text> SubmenuLoopBatchLines(const Text& command) {
  const Text submenu = command + store::SubmenuMarker;
  const Text launchBatch = submenu + kBatchExtension;
  return {
      ":" + kLoopLabel,
      "@echo off",
      kVeltroProgram + submenu,
      "if exist " + launchBatch + " call " + launchBatch,
      "if exist " + launchBatch + " goto " + kLoopLabel,
  };
}

void WriteLaunchBatches(const platform::Files& files, const Text& menuName, const Text& command) {
  const Text shortened = CommandWithoutDrive(command);
  const bool submenu = store::IsSubmenuCommand(shortened);
  RefuseToChangeRunningBatch(files, LaunchBatchName(menuName), BatchChange::kReplace);
  if (submenu) {
    RefuseToChangeRunningBatch(files, shortened + kBatchExtension, BatchChange::kReplace);
  }
  files.Replace(LaunchBatchName(menuName), platform::CrLfLines(LaunchBatchLines(command)));
  if (submenu) {
    files.Replace(shortened + kBatchExtension,
                  platform::CrLfLines(SubmenuLoopBatchLines(shortened)));
  }
}

void DeleteLaunchBatch(const platform::Files& files, const Text& menuName, RunningBatch running) {
  const Text name = LaunchBatchName(menuName);
  if (running == RunningBatch::kRefuse) {
    RefuseToChangeRunningBatch(files, name, BatchChange::kDelete);
  }
  if (!IsRunningBatch(files, name)) files.Delete(name);
}

}  // namespace veltro::launcher
