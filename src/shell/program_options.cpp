#include "shell/program_options.h"

#include <array>
#include <string_view>

#include "shell/command_line.h"

namespace veltro::shell {
namespace {

constexpr std::string_view kUsage =
    "Usage: veltro MENUNAME\n"
    "       veltro --help | --version\n"
    "\n"
    "Shows the menu of the file MENUNAME.mnu in the current folder, full screen: the arrow\n"
    "keys move the highlight, ENTER starts the highlighted item, F2 edits the menu, ESC\n"
    "leaves. The name is upper-cased (main finds MAIN.mnu, or main.mnu); a name that ends in\n"
    ".mnu names the menu file itself.\n"
    "\n"
    "veltro runs no program itself: a launch writes the batch file MENUNAME.bat and ends, and\n"
    "the launcher loop that veltro-batch runs starts it (see veltro-batch(1)).\n"
    "\n"
    "  -h, --help, /?   show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Exit status: 0 after a launch or ESC; 1 when the menu file cannot be read or written;\n"
    "2 for a command line without a menu name or without a usable terminal.\n";

constexpr std::array<std::string_view, 3> kHelpOptions = {"--help", "-h", "/?"};
constexpr std::string_view kVersionOption = "--version";

bool IsHelpOption(std::string_view argument) {
  for (const std::string_view option : kHelpOptions) {
    if (argument == option) return true;
  }
  return false;
}

}  // namespace

std::optional<int> AnswerOptions(int argc, const char* const* argv, std::ostream& out,
                                 std::ostream& err) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (IsHelpOption(first)) {
    out << kUsage;
    return 0;
  }
  if (first == kVersionOption) {
    out << "veltro " VELTRO_VERSION "\n";
    return 0;
  }
  if (MenuNameFromCommandLine(CommandLineText(argc - 1, argv + 1)).empty()) {
    err << "veltro: no menu name given\n\n" << kUsage;
    return kUsageStatus;
  }
  return std::nullopt;
}

}  // namespace veltro::shell
