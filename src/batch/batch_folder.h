#pragma once

#include <filesystem>
#include <optional>
#include <set>

#include "batch/drive_map.h"
#include "platform/text.h"

namespace veltro::batch {

// Where the batch files of this loop that veltro writes are kept: a private folder whose paths
// mirror those of the drives (ROOT/C/MENUS stands for C:\MENUS), and the launch batches that
// veltro keeps there.
struct BatchFolder {
  // Empty when the run has no private folder: batch names are then looked for on the drives.
  std::filesystem::path root;
  // When the private folder was made, as the file system dates it.
  std::filesystem::file_time_type made = {};
  // The launch batches of the menus that veltro was started on, as the mirror of the folder
  // that veltro started in names them, upper-cased.
  std::set<std::filesystem::path> launchBatches;
};

// The folder under `folder.root` that stands for the current directory of the current drive,
// made when it is not there yet.
std::filesystem::path MirrorOfCurrentFolder(const BatchFolder& folder, const DriveMap& drives);

// Notes the launch batch of the menu `menuName` that veltro, started now in the current
// directory, writes.
void NoteLaunchBatch(BatchFolder& folder, const DriveMap& drives, const Text& menuName);

// The file in the private folder that the batch name `name` (a DOS path, the current
// directory's mirror its start) names, when it is there.
std::optional<std::filesystem::path> FindPrivateBatch(const BatchFolder& folder,
                                                      const DriveMap& drives, const Text& name);

// Whether the file `host` that the batch name `name` found on a drive is the launch batch of a
// menu of this loop left there by an earlier run, outside the loop: it was last written before
// the private folder was made. Such a file is not there for the loop, so that it cannot start
// its program again after ESC deleted the loop's own launch batch.
bool IsLeftoverLaunchBatch(const BatchFolder& folder, const DriveMap& drives, const Text& name,
                           const std::filesystem::path& host);

// Whether `name` is there as "if exist" sees it: a batch name in the private folder first, then
// on the drive, leftover launch batches aside.
bool NameExists(const BatchFolder& folder, const DriveMap& drives, const Text& name);

}  // namespace veltro::batch
