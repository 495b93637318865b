/*
 * Sorts the words of a command line into a BatchArguments in one pass from left to right. Each
 * word is tried as an option, then as the batch file while none is set, and is otherwise a
 * parameter, so the order of the tests decides what it means. An error inside the loop returns at
 * once with the fields filled so far. The checks that need the whole line come after the loop.
 */
#include "batch/arguments.h"

#include "batch/drive_map.h"
#include "platform/text.h"

namespace veltro::batch {
namespace {

constexpr std::string_view kDriveOption = "--drive";
constexpr std::string_view kNoPauseOption = "--no-pause-on-error";
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kShortHelpOption = "-h";
constexpr std::string_view kDosHelpOption = "/?";
constexpr std::string_view kVersionOption = "--version";
constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kMenuExtension = ".mnu";

// "C=FOLDER": a drive letter, "=", a folder.
bool AddDrive(BatchArguments& parsed, const std::string& mapping) {
  const auto letter = mapping.empty() ? std::nullopt : DriveMap::DriveLetter(mapping[0]);
  // Three characters at least, so that the folder is not empty: "C=" is refused, "C=x" maps C to
  // "x".
  if (!letter || mapping.size() < 3 || mapping[1] != '=') return false;
  parsed.drives.emplace_back(*letter, mapping.substr(2));
  return true;
}

}  // namespace

BatchArguments ParseArguments(const std::vector<std::string>& arguments) {
  BatchArguments parsed;
  bool options = true;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A second "--" is an ordinary word, as options are over by then.
    if (options && argument == kEndOfOptions) {
      options = false;
    } else if (options && argument == kDriveOption) {
      if (i + 1 == arguments.size() || !AddDrive(parsed, arguments[i + 1])) {
        parsed.error = "--drive needs LETTER=FOLDER";
        return parsed;
      }
      ++i;
    } else if (options && argument == kNoPauseOption) {
      parsed.pauseOnError = false;
    } else if (options && (argument == kHelpOption || argument == kShortHelpOption ||
                           argument == kDosHelpOption)) {
      parsed.help = true;
    } else if (options && argument == kVersionOption) {
      parsed.version = true;
    } else if (options && argument.size() > 1 && argument.front() == '-') {
      parsed.error = "no such option: " + argument;
      return parsed;
    } else if (parsed.batchFile.empty()) {
      // An empty name would leave `batchFile` looking unset, and the next word would take its
      // place.
      if (argument.empty()) {
        parsed.error = "the batch file's name is empty";
        return parsed;
      }
      parsed.batchFile = argument;
    } else {
      parsed.parameters.push_back(argument);
    }
  }
  parsed.menu = parsed.batchFile.size() > kMenuExtension.size() &&
                EndsWithIgnoringCase(parsed.batchFile, kMenuExtension);
  if (parsed.batchFile.empty() && !parsed.help && !parsed.version) {
    parsed.error = "no batch file given";
  } else if (parsed.menu && !parsed.parameters.empty()) {
    parsed.error = "a menu file takes no parameters";
  }
  return parsed;
}

}  // namespace veltro::batch
