#include "launcher/submenu_command.h"

#include <algorithm>

#include "launcher/batch_files.h"
#include "store/menu.h"
#include "store/submenu_name.h"

namespace veltro::launcher {

std::optional<SubmenuCommandFault> FaultOfSubmenuCommand(const Text& command) {
  const Text path = CommandWithoutDrive(command);
  if (!store::IsSubmenuCommand(path)) return std::nullopt;
  if (ClimbsUp(path, '\\')) return SubmenuCommandFault{SubmenuFault::kClimbsUp};
  const Text name = path.substr(path.rfind('\\') + 1);
  if (name.find_first_not_of(store::SubmenuMarker) == Text::npos) {
    return SubmenuCommandFault{SubmenuFault::kUnnamed};
  }
  const auto bad = std::find_if(path.begin(), path.end(), [](char c) {
    return c != '\\' && store::SubmenuNameCannotHold(c);
  });
  if (bad != path.end()) return SubmenuCommandFault{SubmenuFault::kCannotHold, *bad};
  return std::nullopt;
}

}  // namespace veltro::launcher
