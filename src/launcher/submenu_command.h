#pragma once

#include <optional>

#include "platform/text.h"

namespace veltro::launcher {

// What makes a sub-menu command unfit to launch: the item form never stores such a command, but
// a menu file written by hand or by another program may hold one.
enum class SubmenuFault {
  kClimbsUp,    // a ".." folder, out of the menu's folder
  kUnnamed,     // nothing in front of the mark
  kCannotHold,  // a character that a sub-menu's name cannot hold
};

struct SubmenuCommandFault {
  SubmenuFault fault;
  char character = 0;  // for kCannotHold: the first such character
};

// Whether the sub-menu command `command` (as stored, its drive included) names a sub-menu whose
// files may be written: a DOS path whose folders, separated by "\", and whose name are made of
// what a sub-menu's name may hold, with no ".." among them. Nothing when it does, and for a
// command that is no sub-menu's.
std::optional<SubmenuCommandFault> FaultOfSubmenuCommand(const Text& command);

}  // namespace veltro::launcher
