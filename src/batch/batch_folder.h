#pragma once

#include <filesystem>
#include <set>

#include "batch/drive_map.h"
#include "platform/text.h"

namespace veltro::batch {

// Where the batch files of this loop that veltro writes are kept: a private folder whose paths
// mirror those of the drives (ROOT/C/MENUS stands for C:\MENUS), and the names of the batch
// files that veltro writes there.
struct BatchFolder {
  // Empty when the run has no private folder: batch names are then looked for on the drives.
  std::filesystem::path root;
  // The loop's own batch files: the launch batches of the menus that veltro was started on and
  // the batch files it left in the private folder (the sub-menu loop batches), each as the
  // private folder names it, its last name upper-cased.
  std::set<std::filesystem::path> ownBatches;
};

// The folder under `folder.root` that stands for the current directory of the current drive,
// made when it is not there yet.
std::filesystem::path MirrorOfCurrentFolder(const BatchFolder& folder, const DriveMap& drives);

// Notes the launch batch of the menu `menuName` that veltro, started now in the current
// directory, writes.
void NoteLaunchBatch(BatchFolder& folder, const DriveMap& drives, const Text& menuName);

// Notes every batch file that the private folder holds now, those that veltro just wrote.
void NoteBatchesInFolder(BatchFolder& folder);

// Where the batch name `name` (a DOS path, the current directory's mirror its start) is looked
// for. A name of the loop's own batch files is looked for in the private folder only, also once
// veltro deleted it, so that no file on a drive (left by an earlier run, put there by another
// user or by veltro in another terminal) runs as the loop's launch batch.
struct BatchLookup {
  enum class Where {
    kPrivateFolder,  // the file `host` in the private folder
    kNowhere,        // the loop's own batch file, not there now
    kDrives,         // not the loop's own: looked for on the drives
  };
  Where where = Where::kDrives;
  std::filesystem::path host;
};
BatchLookup LookUpBatch(const BatchFolder& folder, const DriveMap& drives, const Text& name);

// Whether `name` is there as "if exist" sees it: a batch name as LookUpBatch finds it, any
// other name on the drive.
bool NameExists(const BatchFolder& folder, const DriveMap& drives, const Text& name);

}  // namespace veltro::batch
