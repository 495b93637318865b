#include "shell/program_options.h"

#include <array>

#include "shell/command_line.h"

namespace veltro::shell {
namespace {

constexpr std::string_view kUsage =
    "Usage: veltro [--mouse | --no-mouse] [--] MENUNAME\n"
    "       veltro --help | --version\n"
    "\n"
    "Shows the menu of the file MENUNAME.mnu in the current folder, full screen: the\n"
    "arrow keys move the highlight, ENTER starts the highlighted item, F2 edits the\n"
    "menu, ESC leaves. The name is upper-cased (main finds MAIN.mnu, or main.mnu); a\n"
    "name that ends in .mnu names the menu file itself.\n"
    "\n"
    "veltro runs no program itself: a launch writes the batch file MENUNAME.bat and\n"
    "ends, and the launcher loop that veltro-batch runs starts it (see\n"
    "veltro-batch(1)).\n"
    "\n"
    "  --no-mouse       leave the mouse to the terminal (as VELTRO_MOUSE=0 does)\n"
    "  --mouse          the mouse on also inside GNU screen (as VELTRO_MOUSE=1 does)\n"
    "  --               ends the options: a name that begins with - follows\n"
    "  -h, --help, /?   show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "NO_COLOR (set and not empty) shows the menu without colours.\n"
    "\n"
    "Exit status: 0 after a launch or ESC; 1 when the menu file cannot be read or\n"
    "written; 2 for a command line without a menu name or without a usable terminal.\n";

constexpr std::array<std::string_view, 3> kHelpOptions = {"--help", "-h", "/?"};
constexpr std::string_view kVersionOption = "--version";
constexpr std::string_view kEndOfOptions = "--";
constexpr char kOptionMark = '-';

bool IsHelpOption(std::string_view argument) {
  for (const std::string_view option : kHelpOptions) {
    if (argument == option) return true;
  }
  return false;
}

// Only fills in the result; nothing is printed here, and the caller still has to return.
void Refuse(const std::string& why, ProgramOptions& options) {
  options.exitStatus = kUsageStatus;
  options.answer = "veltro: " + why + "\n\n" + std::string(kUsage);
  options.answerIsError = true;
}

// The mouse choice of an option in front of the name, or nothing when `word` is none.
std::optional<bool> MouseChoice(std::string_view word) {
  if (word == kMouseOption) return true;
  if (word == kNoMouseOption) return false;
  return std::nullopt;
}

// Answers `word`, the first argument after the mouse options, when it is an option: help, the
// version, or the usage for an option veltro does not know. False when it begins the menu's name.
bool AnswersOption(std::string_view word, ProgramOptions& options) {
  if (IsHelpOption(word)) {
    options.exitStatus = 0;
    options.answer = kUsage;
  } else if (word == kVersionOption) {
    options.exitStatus = 0;
    // The version is joined to its neighbours as adjacent literals, so VELTRO_VERSION must be
    // defined as a string literal.
    options.answer = "veltro " VELTRO_VERSION "\n";
  } else if (!word.empty() && word.front() == kOptionMark) {
    Refuse("unknown option " + std::string(word), options);
  }
  // Relies on exitStatus being unset on entry; it is set exactly when a branch above has answered.
  return options.exitStatus.has_value();
}

}  // namespace

ProgramOptions ReadProgramOptions(int argc, const char* const* argv, const char* mouseEnvironment) {
  ProgramOptions options;
  if (mouseEnvironment != nullptr && *mouseEnvironment != '\0') {
    options.mouse = std::string_view(mouseEnvironment) != "0";
  }
  while (options.menuWordsAt < argc) {
    const auto choice = MouseChoice(argv[options.menuWordsAt]);
    if (!choice) break;
    options.mouse = choice;
    ++options.menuWordsAt;
  }
  const std::string_view first = options.menuWordsAt < argc ? argv[options.menuWordsAt] : "";
  if (first == kEndOfOptions) {
    ++options.menuWordsAt;
  } else if (AnswersOption(first, options)) {
    return options;
  }
  if (MenuNameFromCommandLine(
          CommandLineText(argc - options.menuWordsAt, argv + options.menuWordsAt))
          .empty()) {
    Refuse("no menu name given", options);
  }
  return options;
}

}  // namespace veltro::shell
