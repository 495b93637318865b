#pragma once

#include <filesystem>

#include "batch/batch_folder.h"
#include "batch/drive_map.h"
#include "platform/text.h"

namespace veltro::batch {

// What the first word of a batch line names.
struct Program {
  enum class Kind {
    kBatch,    // a batch file: it runs as a batch
    kProgram,  // a file found on a drive, or this installation's veltro
    kShell,    // not a DOS name found on a drive: the whole line goes to /bin/sh
    kHost,     // a program of the host, found on the host's PATH
    kMissing,  // a DOS name that names nothing: "Bad command or file name"
  };
  Kind kind = Kind::kMissing;
  std::filesystem::path host;
};

// Looks `name` up as DOS would: a file named by a path, or found in the current directory with
// the implicit extensions .COM, .EXE, .BAT or none; a batch name as LookUpBatch finds it with
// the private folder of `batchFolder`. A name VELTRO that the drive does not hold is
// `veltroBinary`. A name with a "\" or a drive that names nothing is missing, and so is a
// name without a "/" that has an extension or a CP437 letter beyond ASCII and is found neither
// on a drive nor on the PATH; every other name is for the shell.
Program FindProgram(const DriveMap& drives, const Text& name,
                    const std::filesystem::path& veltroBinary, const BatchFolder& batchFolder);

// Looks `name`, the first word of a program line of a DOS batch, up as DOS would: as FindProgram
// does on the drive, then in each folder of the DOS PATH (`dosPath`, DOS folders between ";";
// a folder that is no DOS name is passed over), then, for a bare name without "\" or a drive,
// on the host's PATH (kHost). A name with a "/" is a host path. A batch name (NAME.BAT) is
// never a program of the host: found nowhere else, it is missing. Never kShell.
Program FindDosProgram(const DriveMap& drives, const Text& name, const Text& dosPath,
                       const std::filesystem::path& veltroBinary, const BatchFolder& batchFolder);

}  // namespace veltro::batch
