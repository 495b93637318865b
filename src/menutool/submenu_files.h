#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "menutool/menu_check.h"
#include "platform/files.h"

namespace veltro::menutool {

// The sub-menu files that a check of a menu file leads to. A sub-menu's menu file is found as
// veltro finds it when the sub-menu opens: in the folder of the first menu file (the loop's
// drive C:), at the sub-menu's command (drive left out), one more mark α and ".mnu". Each file
// is given to be checked once, however many items lead to it, so a menu that leads back to
// itself ends; the check refuses names that climb out of the folder before they are looked for.
class SubmenuFiles {
 public:
  // `menuPath`: the first menu file, as the user named it.
  explicit SubmenuFiles(const std::string& menuPath);

  // For CheckContext::missingSubmenu: the warning for a sub-menu whose menu file is missing,
  // with the command line that makes it; a file that is there is kept to be checked later.
  std::function<std::optional<Problem>(int line, int item, std::string_view command)>
  MissingFileCheck();
  // The next sub-menu file to check, as a path the user can type, or nothing when all are done.
  std::optional<std::string> Next();

 private:
  std::optional<Problem> Look(int line, int item, std::string_view command);
  std::string Shown(const std::filesystem::path& host) const;

  platform::HostFiles folder_;
  std::set<std::filesystem::path> seen_;  // the files given or to be given, canonical
  std::deque<std::string> waiting_;
};

}  // namespace veltro::menutool
