#pragma once

#include <string>

#include "platform/text.h"

namespace veltro::menutool {

// The menu file that `veltro NAME` reads: NAME (UTF-8, α for the sub-menu mark) with the
// letters a-z upper-cased and ".mnu" appended, unless it ends in ".mnu" (any case) already.
Text MenuFileNameFor(const std::string& name);

// The bytes of a first menu: comment lines that tell the format, and one item.
std::string FirstMenuBytes();

}  // namespace veltro::menutool
