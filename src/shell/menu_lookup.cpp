/*
 * Finds the menu file to start with and words the messages for when that fails.
 * WithoutMenuExtension settles the name first, OpenStartMenu opens the file under it, and
 * MenuFileHint is asked after a stop; the two failure lists decide which stops get extra text.
 */
#include "shell/menu_lookup.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "platform/cp437.h"
#include "platform/stop.h"

namespace veltro::shell {
namespace {

// The failures of a menu file that is not there, which the folder it was looked for in explains.
constexpr std::array kNotThere = {platform::Failure::kFileNotFound,
                                  platform::Failure::kPathNotFound};
// The failures of what a menu file holds, which its check shows line by line.
constexpr std::array kBadContent = {platform::Failure::kInputPastEndOfFile,
                                    platform::Failure::kSubscriptOutOfRange};

bool IsOneOf(platform::Failure failure, const auto& failures) {
  return std::find(failures.begin(), failures.end(), failure) != failures.end();
}

std::filesystem::path FolderShown(const platform::HostFiles& files) {
  // For the folder "." the normalised path ends in a separator and so has no filename; parent_path
  // drops that separator.
  std::filesystem::path folder = std::filesystem::absolute(files.folder()).lexically_normal();
  return folder.has_filename() ? folder : folder.parent_path();
}

}  // namespace

Text WithoutMenuExtension(const platform::Files& files, const Text& menuName) {
  // MAIN.MNU stays whole if MAIN.MNU.mnu exists, so a menu whose real name has the extension can
  // still be opened.
  if (!store::EndsWithMenuFileExtension(menuName) || !files.Exists(menuName) ||
      files.Exists(store::MenuFileName(menuName))) {
    return menuName;
  }
  return menuName.substr(0, menuName.size() - store::kMenuFileExtension.size());
}

store::OpenedMenuFile OpenStartMenu(const platform::HostFiles& files, const Text& menuName) {
  try {
    return store::OpenMenuFile(files, menuName);
  } catch (const platform::StopError& stop) {
    // Other failures pass on unchanged, since the folder would not explain them.
    if (!IsOneOf(stop.failure, kNotThere)) throw;
    platform::Stop(stop.failure, stop.file, "looked for in " + FolderShown(files).string());
  }
}

std::string MenuFileHint(const platform::StopError& stop, const Text& menuName) {
  const Text fileName = store::MenuFileName(menuName);
  // The file must match too: the same failure on another file gets no hint.
  if (stop.file != fileName || !IsOneOf(stop.failure, kBadContent)) return {};
  return "\"veltro-menu check " + platform::Cp437ToUtf8(fileName) +
         "\" shows the line and how to mend it";
}

}  // namespace veltro::shell
