#include "launcher/batch_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "launcher/command_drive.h"
#include "launcher/item_file.h"
#include "launcher/running_batch_guard.h"
#include "launcher/submenu_command.h"
#include "platform/running_batches.h"
#include "platform/stop.h"
#include "store/menu.h"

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

const Text kParentFolder = "..";

// The private folder that veltro-batch names for this run, where the batch files go instead of
// the current folder; nothing when there is none.
std::optional<platform::HostFiles> PrivateBatchFolder() {
  const char* value = std::getenv(platform::kBatchFolderVariable);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return platform::HostFiles(value);
}

// Where the batch files go: the private folder when there is one, else the current folder.
struct BatchFolder {
  const platform::Files& files;
  const platform::HostFiles* privateFolder;
};

BatchFolder BatchFolderOf(const platform::Files& currentFolder,
                          const std::optional<platform::HostFiles>& privateFolder) {
  if (privateFolder) return {*privateFolder, &*privateFolder};
  return {currentFolder, nullptr};
}

// The host's name of the batch file that the loop knows by the DOS path `name`: "\" separates
// its folders, and a "\" in front, the root of the drive, is the folder itself.
Text HostBatchName(const Text& name) {
  Text host = name.substr(std::min(name.find_first_not_of('\\'), name.size()));
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

// Whether the host name `host` names a file inside the folder it is taken in.
bool StaysInside(const Text& host) {
  return !host.empty() && host.front() != '/' && !ClimbsUp(host, '/');
}

// The name under which the batch file `name` is written in `folder`. In the private folder it
// stays inside (a name that would climb out stops with "Path not found"), and the folders it
// names are made as needed.
Text PlacedBatchName(const BatchFolder& folder, const Text& name) {
  const Text host = HostBatchName(name);
  if (folder.privateFolder == nullptr) return host;
  if (!StaysInside(host)) platform::Stop(platform::Failure::kPathNotFound, name);
  std::error_code error;
  std::filesystem::create_directories(folder.privateFolder->HostPath(host).parent_path(), error);
  return host;
}

// A sub-menu's loop batch lies in the menu's folder or one below it and is named by its path: a
// sub-menu command that could not name it so (a ".." folder, a "/" or another character no DOS
// name holds) stops with "Path not found" before anything is written. The launch prompt refuses
// such a command before it gets here.
void RefuseUnfitSubmenu(const Text& command, const Text& loopBatchName) {
  if (FaultOfSubmenuCommand(command))
    platform::Stop(platform::Failure::kPathNotFound, loopBatchName);
}

}  // namespace

bool ClimbsUp(const Text& name, char separator) {
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(name.find(separator, start), name.size());
    if (name.compare(start, end - start, kParentFolder) == 0) return true;
    if (end == name.size()) return false;
    start = end + 1;
  }
}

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

std::vector<Text> LoopBatchLines(const Text& menuName) {
  const Text launchBatch = LaunchBatchName(menuName);
  return {
      ":" + kLoopLabel,
      "@echo off",
      kVeltroProgram + menuName,
      "if exist " + launchBatch + " call " + launchBatch,
      "if exist " + launchBatch + " goto " + kLoopLabel,
  };
}

std::vector<Text> SubmenuLoopBatchLines(const Text& command) {
  return LoopBatchLines(command + store::SubmenuMarker);
}

void WriteLaunchBatches(const platform::Files& files, const Text& menuName, const Text& command) {
  const std::optional<platform::HostFiles> privateFolder = PrivateBatchFolder();
  const BatchFolder folder = BatchFolderOf(files, privateFolder);
  const Text shortened = CommandWithoutDrive(command);
  const bool submenu = store::IsSubmenuCommand(shortened);
  const Text loopBatch = shortened + kBatchExtension;
  if (submenu) RefuseUnfitSubmenu(command, loopBatch);
  const Text launchBatch = PlacedBatchName(folder, LaunchBatchName(menuName));
  const Text placedLoopBatch = submenu ? PlacedBatchName(folder, loopBatch) : Text();
  RefuseToChangeRunningBatch(folder.files, launchBatch, BatchChange::kReplace);
  if (submenu) RefuseToChangeRunningBatch(folder.files, placedLoopBatch, BatchChange::kReplace);
  // The item file goes first, so that a failure to write it stops before the launch batch.
  if (folder.privateFolder) folder.files.Replace(ItemFileName(launchBatch), ItemFileBytes(command));
  folder.files.Replace(launchBatch, platform::CrLfLines(LaunchBatchLines(command)));
  if (submenu) {
    folder.files.Replace(placedLoopBatch, platform::CrLfLines(SubmenuLoopBatchLines(shortened)));
  }
}

void DeleteLaunchBatch(const platform::Files& files, const Text& menuName, RunningBatch running) {
  const std::optional<platform::HostFiles> privateFolder = PrivateBatchFolder();
  const BatchFolder folder = BatchFolderOf(files, privateFolder);
  const Text name = HostBatchName(LaunchBatchName(menuName));
  if (privateFolder && !StaysInside(name)) return;
  if (running == RunningBatch::kRefuse) {
    RefuseToChangeRunningBatch(folder.files, name, BatchChange::kDelete);
  }
  if (IsRunningBatch(folder.files, name)) return;
  folder.files.Delete(name);
  if (privateFolder) folder.files.Delete(ItemFileName(name));
}

}  // namespace veltro::launcher
