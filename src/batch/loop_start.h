#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "batch/batch_reader.h"
#include "batch/drive_map.h"

namespace veltro::batch {

// What a run of veltro-batch starts: the batch file named on its command line, or the standard
// loop of a menu file, held in memory; and the folder of the loop, which drive C: stands for
// unless the command line maps C: itself.
struct LoopStart {
  BatchFile batch;
  // The folder of the file named by a host path; nothing for a DOS name found on drive C:.
  std::optional<std::filesystem::path> loopFolder;
  // The standard loop of a menu, which takes no parameters.
  bool menuLoop = false;
};

// The batch file `name`: a host path (its last name in either case), or a DOS name on `drives`;
// else, for a host path that does not end in ".BAT", the loop of the menu it names as veltro
// takes it (MAIN, main, menus/main for MAIN.mnu). Nothing, with `report` saying why, when there
// is none: where the file was looked for and the nearest batch or menu file there, or that a
// folder stands in its place.
std::optional<LoopStart> FindBatchStart(const DriveMap& drives, const std::string& name,
                                        std::string& report);

// The loop of the menu file `name` (a host path, NAME.mnu, its last name in either case), found
// as veltro finds it: the five lines that start veltro on NAME and call its launch batch while
// there is one. Nothing, with `report` saying why, when the file is not there (with the nearest
// menu file there), a folder stands in its place, or NAME cannot be a menu's name.
std::optional<LoopStart> MenuLoopStart(const std::string& name, std::string& report);

}  // namespace veltro::batch
