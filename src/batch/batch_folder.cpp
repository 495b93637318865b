/*
 * Keeps track of the batch files in a private folder laid out like the drives, and tells them from
 * older ones on the drives themselves. Names are resolved by the usual DOS lookup, run against a
 * second DriveMap whose drives lie in that folder. NoteLaunchBatch stores a key that
 * IsLeftoverLaunchBatch later looks for, so both build it with LaunchBatchKey. With an empty root
 * no key is noted and no private batch is found, which leaves the drives alone to decide.
 */
#include "batch/batch_folder.h"

#include <system_error>

#include "batch/batch_line.h"
#include "batch/batch_text.h"
#include "batch/dos_path.h"

namespace veltro::batch {
namespace {

constexpr char kFirstDrive = 'A';
constexpr char kLastDrive = 'Z';

std::filesystem::path MirrorOf(const BatchFolder& folder, char letter) {
  return folder.root / std::string(1, letter);
}

std::filesystem::path MirrorOfCurrentDirectory(const BatchFolder& folder, const DriveMap& drives) {
  const char letter = drives.currentDrive();
  const std::filesystem::path& directory = drives.Directory(letter);
  // Joining an empty directory would add a separator at the end, "ROOT/C/" instead of "ROOT/C".
  return directory.empty() ? MirrorOf(folder, letter) : MirrorOf(folder, letter) / directory;
}

// The drives as the private folder mirrors them: the same letters and current directories.
DriveMap MirrorDrives(const BatchFolder& folder, const DriveMap& drives) {
  DriveMap mirror;
  for (char letter = kFirstDrive; letter <= kLastDrive; ++letter) {
    if (!drives.Holds(letter)) continue;
    mirror.Map(letter, MirrorOf(folder, letter));
    mirror.SetDirectory(letter, drives.Directory(letter));
  }
  mirror.SetCurrentDrive(drives.currentDrive());
  return mirror;
}

// A name in the current directory, with neither a drive nor a folder.
bool IsPlainName(const Text& name) {
  return LastName(name).size() == name.size();
}

// The folder is part of the key, so menus of the same name in two folders stay apart; "main.bat"
// in C:\MENUS gives ROOT/C/MENUS/MAIN.BAT.
std::filesystem::path LaunchBatchKey(const BatchFolder& folder, const DriveMap& drives,
                                     const Text& batchName) {
  return MirrorOfCurrentDirectory(folder, drives) / ToHostText(UpperCaseAscii(batchName));
}

}  // namespace

std::filesystem::path MirrorOfCurrentFolder(const BatchFolder& folder, const DriveMap& drives) {
  const std::filesystem::path mirror = MirrorOfCurrentDirectory(folder, drives);
  // A failure is not reported: the path is returned whether or not the folder could be made.
  std::error_code error;
  std::filesystem::create_directories(mirror, error);
  return mirror;
}

void NoteLaunchBatch(BatchFolder& folder, const DriveMap& drives, const Text& menuName) {
  if (folder.root.empty()) return;
  folder.launchBatches.insert(LaunchBatchKey(folder, drives, menuName + Text(kBatchExtension)));
}

std::optional<std::filesystem::path> FindPrivateBatch(const BatchFolder& folder,
                                                      const DriveMap& drives, const Text& name) {
  if (folder.root.empty()) return std::nullopt;
  const ResolvedPath found = ResolveDosPath(MirrorDrives(folder, drives), name);
  std::error_code error;
  if (found.status != ResolvedPath::Status::kFound ||
      !std::filesystem::is_regular_file(found.host, error)) {
    return std::nullopt;
  }
  return found.host;
}

bool IsLeftoverLaunchBatch(const BatchFolder& folder, const DriveMap& drives, const Text& name,
                           const std::filesystem::path& host) {
  if (folder.root.empty() || !IsPlainName(name) ||
      !folder.launchBatches.contains(LaunchBatchKey(folder, drives, name))) {
    return false;
  }
  std::error_code error;
  const auto written = std::filesystem::last_write_time(host, error);
  // A file whose time cannot be read, or equals `made`, is not a leftover.
  return !error && written < folder.made;
}

bool NameExists(const BatchFolder& folder, const DriveMap& drives, const Text& name) {
  if (!EndsWithIgnoringCase(name, kBatchExtension)) return DosNameExists(drives, name);
  if (FindPrivateBatch(folder, drives, name)) return true;
  if (!DosNameExists(drives, name)) return false;
  const ResolvedPath found = ResolveDosPath(drives, name);
  // A name that exists but does not resolve to a found path has no file to date, so it counts as
  // there.
  return found.status != ResolvedPath::Status::kFound ||
         !IsLeftoverLaunchBatch(folder, drives, name, found.host);
}

}  // namespace veltro::batch
