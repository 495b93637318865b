/*
 * Runs a table of command lines and environment values through TakeMouseOption and compares the
 * mouse choice and the number of option words taken.
 */
#include "shell/mouse_option.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltro::shell {
namespace {

struct OptionCase {
  std::vector<const char*> arguments;
  const char* environment;  // VELTRO_MOUSE, null when not set
  bool mouse;
  // Counts only the --no-mouse words in front: two before MAIN give 2, one after MAIN gives 0, and
  // the environment adds none.
  int optionCount;
};

TEST(TakeMouseOption, NoMouseInFrontOrVeltroMouseZeroLeaveTheMouseOff) {
  const std::vector<OptionCase> cases = {
      {{"MAIN"}, nullptr, true, 0},
      {{}, nullptr, true, 0},
      {{"--no-mouse", "MAIN"}, nullptr, false, 1},
      {{"--no-mouse", "--no-mouse", "MAIN"}, nullptr, false, 2},
      {{"--no-mouse"}, nullptr, false, 1},
      {{"MAIN", "--no-mouse"}, nullptr, true, 0},  // after the name: a word of the command line
      {{"--no-mousey", "MAIN"}, nullptr, true, 0},
      {{"MAIN"}, "0", false, 0},
      {{"MAIN"}, "1", true, 0},
      {{"MAIN"}, "", true, 0},
      {{"--no-mouse", "MAIN"}, "1", false, 1},
  };
  for (const auto& c : cases) {
    const MouseOption option =
        TakeMouseOption(static_cast<int>(c.arguments.size()), c.arguments.data(), c.environment);
    // front() needs an element and a null pointer cannot be appended to a string, so both cases
    // get a text of their own.
    const std::string shown = (c.arguments.empty() ? std::string() : c.arguments.front()) + " / " +
                              (c.environment ? c.environment : "unset");
    EXPECT_EQ(option.mouse, c.mouse) << shown;
    EXPECT_EQ(option.optionCount, c.optionCount) << shown;
  }
}

}  // namespace
}  // namespace veltro::shell
