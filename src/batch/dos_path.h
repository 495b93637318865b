#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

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
// names, each name in either case. A name with a "/" in it is not a DOS name, and a ".." at
// the drive's root stays there, as on DOS.
ResolvedPath ResolveDosPath(const DriveMap& drives, const Text& dosPath);

// The last name of a DOS path: what follows its last "\" or its drive.
std::string_view LastName(std::string_view path);

// What comes before the last name of a DOS path: its drive and folders, as written.
std::string_view FolderPart(std::string_view path);

// The folder that holds the last name of `name`, found as ResolveDosPath finds it: "X.TXT" and
// "C:X.TXT" in the drive's current directory, "\X.TXT" in its root.
ResolvedPath ResolveFolderOf(const DriveMap& drives, std::string_view name);

// Whether the host path `path` is a folder; false when it cannot be told.
bool IsHostFolder(const std::filesystem::path& path);

// Whether `name` names DOS's null device: NUL in any case, in any folder.
bool IsNullDevice(std::string_view name);

// Whether `name` is there as "if exist" sees it: a file or a folder; "FOLDER\NUL" (or "NUL")
// for a folder; a last name with "*" (any run of characters) and "?" (one character) for a
// file whose name matches it in either case.
bool DosNameExists(const DriveMap& drives, const Text& name);

// Whether the last name of `name` holds a "*" or a "?".
bool HasWildcards(std::string_view name);

// The files (never folders) whose names match the last name of `pattern`, "*" and "?" as for
// MatchesDosPattern, in the folder that the rest of it names; by name ignoring case.
std::vector<std::filesystem::path> FilesMatching(const DriveMap& drives, const Text& pattern);

// The files that `name` names: those its wildcards match, or the one file it names.
std::vector<std::filesystem::path> NamedFiles(const DriveMap& drives, const Text& name);

// The names of the files that FilesMatching finds for `pattern`, each after the folder part of
// the pattern as it was written.
std::vector<Text> MatchingNames(const DriveMap& drives, const Text& pattern);

// Whether the file name `name` matches `pattern` in either case; a pattern that ends in ".*"
// also matches a name without an extension.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace veltro::batch
