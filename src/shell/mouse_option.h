#pragma once

#include <string_view>

namespace veltro::shell {

// "--no-mouse" in front of the menu's name leaves mouse reporting off for this run, as
// VELTRO_MOUSE=0 in the environment does for every run that inherits it (a sub-menu's loop
// starts the menu without the option).
inline constexpr std::string_view kNoMouseOption = "--no-mouse";

struct MouseOption {
  bool mouse = true;
  int optionCount = 0;  // the arguments in front that are the option
};

// The mouse choice of the arguments (argv without the program's name) and of the value of
// VELTRO_MOUSE (null when it is not set).
MouseOption TakeMouseOption(int argc, const char* const* argv, const char* environmentValue);

}  // namespace veltro::shell
