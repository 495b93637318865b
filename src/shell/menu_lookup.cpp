#include "shell/menu_lookup.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "platform/cp437.h"
#include "platform/stop.h"

namespace veltro::shell {
namespace {

constexpr std::array<std::string_view, 2> kNotThereReports = {"File not found", "Path not found"};
constexpr std::array<std::string_view, 2> kContentReports = {"Input past end of file",
                                                             "Subscript out of range"};

std::filesystem::path FolderShown(const platform::Files& files) {
  std::filesystem::path folder = std::filesystem::absolute(files.folder()).lexically_normal();
  return folder.has_filename() ? folder : folder.parent_path();
}

}  // namespace

Text WithoutMenuExtension(const platform::Files& files, const Text& menuName) {
  if (!store::EndsWithMenuFileExtension(menuName) || !files.Exists(menuName) ||
      files.Exists(store::MenuFileName(menuName))) {
    return menuName;
  }
  return menuName.substr(0, menuName.size() - store::kMenuFileExtension.size());
}

store::OpenedMenuFile OpenStartMenu(const platform::Files& files, const Text& menuName) {
  try {
    return store::OpenMenuFile(files, menuName);
  } catch (const platform::StopError& stop) {
    if (std::find(kNotThereReports.begin(), kNotThereReports.end(), stop.report) ==
        kNotThereReports.end()) {
      throw;
    }
    platform::Stop(stop.report, stop.file, "looked for in " + FolderShown(files).string());
  }
}

std::string MenuFileHint(const platform::StopError& stop, const Text& menuName) {
  const Text fileName = store::MenuFileName(menuName);
  if (stop.file != fileName || std::find(kContentReports.begin(), kContentReports.end(),
                                         stop.report) == kContentReports.end()) {
    return {};
  }
  return "\"veltro-menu check " + platform::Cp437ToUtf8(fileName) +
         "\" shows the line and how to mend it";
}

}  // namespace veltro::shell
