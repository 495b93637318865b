#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltro::shell {

// The exit status of a command line that cannot be used (no menu name).
inline constexpr int kUsageStatus = 2;

// "--no-mouse" in front of the menu's name leaves mouse reporting off for this run, as
// VELTRO_MOUSE=0 in the environment does for every run that inherits it (a sub-menu's loop
// starts the menu without the option); "--mouse", or VELTRO_MOUSE set to another value, turns
// it on also where the terminal leaves it off by default (GNU screen). The last option wins.
inline constexpr std::string_view kNoMouseOption = "--no-mouse";
inline constexpr std::string_view kMouseOption = "--mouse";

// What veltro's command line asks for.
struct ProgramOptions {
  std::optional<bool> mouse;  // nothing: as suits the terminal
  int menuWordsAt = 0;        // the argument where the words of the menu's name begin
  // Set when the command line is answered without a menu (help, the version, the usage after
  // a missing name): the exit status, and the text for standard output or standard error.
  std::optional<int> exitStatus;
  std::string answer;
  bool answerIsError = false;
};

// Reads the arguments (argv without the program's name) and the value of VELTRO_MOUSE (null
// when it is not set): any number of --mouse and --no-mouse in front, then help (--help, -h, /?),
// the version (--version) or another word that begins with "-" (an unknown option, answered with
// the usage) as the first other argument, or the words of the menu's name, after a "--" that
// ends the options where the name begins with "-".
ProgramOptions ReadProgramOptions(int argc, const char* const* argv, const char* mouseEnvironment);

}  // namespace veltro::shell
