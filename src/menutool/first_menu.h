#pragma once

#include <string>

#include "platform/text.h"

namespace veltro::menutool {

// The menu that `veltro NAME` shows: NAME (UTF-8, α for the sub-menu mark) with the letters
// a-z upper-cased and a ".mnu" at its end (any case) dropped.
Text MenuNameFor(const std::string& name);

// Why the menu name `menuName` cannot name a menu file of DOS, which its loop batch names too:
// empty, or the first character of it that such a name cannot hold. Empty when it can.
std::string MenuNameProblem(const Text& menuName);

// The lines that tell how to start the menu `menuName`, commands that can be pasted into a
// shell as they stand: in its launcher loop, and once on its own.
std::string StartHint(const Text& menuName);

// The bytes of a first menu: comment lines that tell the format, and one item.
std::string FirstMenuBytes();

}  // namespace veltro::menutool
