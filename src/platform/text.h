#pragma once

#include <string>

namespace veltro {

// Texts are byte strings in the PC character set (code page 437).
using Text = std::string;

}  // namespace veltro
