/*
 * Starts from the environment's value, which only "0" switches off, then counts the leading
 * options, which can switch the mouse off but never on.
 */
#include "shell/mouse_option.h"

namespace veltro::shell {

MouseOption TakeMouseOption(int argc, const char* const* argv, const char* environmentValue) {
  MouseOption option;
  option.mouse = environmentValue == nullptr || std::string_view(environmentValue) != "0";
  while (option.optionCount < argc && argv[option.optionCount] == kNoMouseOption) {
    option.mouse = false;
    ++option.optionCount;
  }
  return option;
}

}  // namespace veltro::shell
