#pragma once

#include <filesystem>

#include "batch/drive_map.h"
#include "platform/text.h"

namespace veltro::batch {

// A DOS path ("GAMES\P.EXE", "C:\DOS", "..\X", "A:X") found on the host.
struct ResolvedPath {
  enum class Status { kFound, kInvalidDrive, kNotFound };
  Status status = Status::kNotFound;
  char drive = 0;
  // The path below the drive's folder, in the host's spelling of each name.
  std::filesystem::path relative;
  std::filesystem::path host;
};

// Finds `dosPath` as DOS would: on its drive (the current one when it names none), from the
// root when it starts with "\" and else from the drive's current directory, "\" between the
// names, each name in either case. A name with a "/" in it is not a DOS name, and a ".." that
// would climb above the drive's root names nothing.
ResolvedPath ResolveDosPath(const DriveMap& drives, const Text& dosPath);

}  // namespace veltro::batch
