#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace veltro::store {

// How a menu is named on a command line, the same in veltro, veltro-batch and veltro-menu: NAME
// is the menu whose file is NAME.mnu, and a NAME that ends in ".mnu" (any case) names that file
// itself when no NAME.mnu is there. The files find the letters a-z in either case, and a name may
// hold folders.
enum class MenuFileKind {
  kFile,
  kFolder,   // a folder stands where the menu file would be
  kMissing,  // neither file is there
};
struct MenuFileLookup {
  MenuFileKind kind = MenuFileKind::kMissing;
  // The menu the name stands for, whose file is MenuFileName(menuName); for a miss, the name as
  // given (veltro then reports NAME.mnu, the file it opens first).
  Text menuName;
  // The file found, or for a miss the one the name plainly names: NAME.mnu, or the name itself
  // when it ends in ".mnu".
  Text fileName;
};
MenuFileLookup FindMenuFile(const platform::Files& files, const Text& name);

// How a message names a file for the user to type: as the command line gave it (from where the
// program was started), or by its absolute path (when the user stands in another folder).
enum class PathsShown { kAsGiven, kAbsolute };

// The words that follow the report of a menu file that is a folder.
inline constexpr std::string_view kFolderAdvice = "a folder, not a menu file";
// The extensions of the files a miss suggests in veltro and veltro-menu.
inline constexpr std::string_view kMenuExtensions[] = {".mnu"};

// The advice for the file `fileName` of `files` that is not there: "looked for in FOLDER" (the
// file's folder, absolute) and, when a file there whose name ends in one of `extensions` has a
// name near it, "; did you mean NAME?", NAME being that file as `shown` says.
std::string MissAdvice(const platform::Files& files, const Text& fileName,
                       std::span<const std::string_view> extensions, PathsShown shown);

// Stops for a lookup that found no menu file, on its fileName: a folder with "Path/File access
// error" and kFolderAdvice, a file that is not there with "File not found" (or "Path not found",
// its folder missing) and the advice of MissAdvice.
[[noreturn]] void StopForMenuFile(const platform::Files& files, const MenuFileLookup& lookup,
                                  PathsShown shown);

// The path of the file `name` of `files` as `shown` says, in UTF-8.
std::string ShownPath(const platform::Files& files, const Text& name, PathsShown shown);

// The name among `names` nearest to `wanted`: the fewest characters to add, drop, change or swap,
// the letters a-z in either case, compared without their extensions. Nothing when none comes
// within one such slip per three characters of `wanted` (at least one).
std::optional<Text> NearestName(const std::vector<Text>& names, const Text& wanted);

// `word` as a POSIX shell reads it back: in single quotes (each ' in it written as '\''),
// unless it holds only characters that the shell takes as they are.
std::string ShellWord(const std::string& word);

}  // namespace veltro::store
