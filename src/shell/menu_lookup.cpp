#include "shell/menu_lookup.h"

#include <algorithm>
#include <array>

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

}  // namespace

Text WithoutMenuExtension(const platform::Files& files, const Text& menuName) {
  return store::FindMenuFile(files, menuName).menuName;
}

store::OpenedMenuFile OpenStartMenu(const platform::HostFiles& files, const Text& menuName,
                                    store::PathsShown shown) {
  try {
    return store::OpenMenuFile(files, menuName);
  } catch (const platform::StopError& stop) {
    if (IsOneOf(stop.failure, kNotThere)) {
      platform::Stop(stop.failure, stop.file,
                     store::MissAdvice(files, stop.file, store::kMenuExtensions, shown));
    }
    if (stop.failure == platform::Failure::kPathFileAccessError &&
        store::FindMenuFile(files, menuName).kind == store::MenuFileKind::kFolder) {
      platform::Stop(stop.failure, stop.file, std::string(store::kFolderAdvice));
    }
    throw;
  }
}

std::string MenuFileHint(const platform::Files& files, const platform::StopError& stop,
                         const Text& menuName, store::PathsShown shown) {
  const Text fileName = store::MenuFileName(menuName);
  if (stop.file != fileName || !IsOneOf(stop.failure, kBadContent)) return {};
  return "\"veltro-menu check " + store::ShellWord(store::ShownPath(files, fileName, shown)) +
         "\" shows the line and how to mend it";
}

}  // namespace veltro::shell
