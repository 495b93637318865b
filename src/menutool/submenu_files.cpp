#include "menutool/submenu_files.h"

#include <algorithm>
#include <system_error>

#include "launcher/batch_files.h"
#include "menutool/shell_quoted.h"
#include "platform/cp437.h"
#include "store/menu.h"
#include "store/menu_file.h"

namespace veltro::menutool {
namespace {

std::filesystem::path FolderOf(const std::string& menuPath) {
  const std::filesystem::path path(menuPath);
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The sub-menu's file name in the folder: its command without the drive, "\" between folders
// as "/", one more mark and ".mnu".
Text HostNameOf(std::string_view command) {
  Text name = launcher::CommandWithoutDrive(Text(command));
  name.erase(0, std::min(name.find_first_not_of('\\'), name.size()));
  std::replace(name.begin(), name.end(), '\\', '/');
  return store::SubmenuFileName(name);
}

std::filesystem::path Canonical(const std::filesystem::path& path) {
  std::error_code error;
  const auto canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical;
}

}  // namespace

SubmenuFiles::SubmenuFiles(const std::string& menuPath) : folder_(FolderOf(menuPath)) {
  seen_.insert(Canonical(menuPath));
}

std::function<std::optional<Problem>(int, int, std::string_view)> SubmenuFiles::MissingFileCheck() {
  return [this](int line, int item, std::string_view command) { return Look(line, item, command); };
}

std::optional<std::string> SubmenuFiles::Next() {
  if (waiting_.empty()) return std::nullopt;
  std::string next = std::move(waiting_.front());
  waiting_.pop_front();
  return next;
}

std::string SubmenuFiles::Shown(const std::filesystem::path& host) const {
  return (folder_.folder() == "." ? host.lexically_relative(".") : host).string();
}

std::optional<Problem> SubmenuFiles::Look(int line, int item, std::string_view command) {
  const Text name = HostNameOf(command);
  const std::filesystem::path host = folder_.HostPath(name);
  std::error_code error;
  if (std::filesystem::exists(host, error)) {
    if (seen_.insert(Canonical(host)).second) waiting_.push_back(Shown(host));
    return std::nullopt;
  }
  // `new` makes a menu file in the current folder from the menu's name: the last part of the
  // command (the sub-menu's name and its mark) and one more mark.
  const Text path = launcher::CommandWithoutDrive(Text(command));
  const std::string menuName =
      platform::Cp437ToUtf8(path.substr(path.rfind('\\') + 1) + store::SubmenuMarker);
  const std::string shown = Shown(host);
  const std::filesystem::path folder = std::filesystem::path(shown).parent_path();
  const std::string make = "veltro-menu new " + ShellQuoted(menuName);
  return Problem{
      line, Severity::kWarning,
      "the menu file " + shown + " of the sub-menu of item " + std::to_string(item) +
          " is missing: the item stops with \"File not found\"",
      "make it with " +
          (folder.empty() ? make : "cd " + ShellQuoted(folder.string()) + " && " + make)};
}

}  // namespace veltro::menutool
