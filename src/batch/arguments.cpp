#include "batch/arguments.h"

#include "batch/drive_map.h"

namespace veltro::batch {
namespace {

constexpr std::string_view kDriveOption = "--drive";

// "C=FOLDER": a drive letter, "=", a folder.
bool AddDrive(BatchArguments& parsed, const std::string& mapping) {
  const auto letter = mapping.empty() ? std::nullopt : DriveMap::DriveLetter(mapping[0]);
  if (!letter || mapping.size() < 3 || mapping[1] != '=') return false;
  parsed.drives.emplace_back(*letter, mapping.substr(2));
  return true;
}

}  // namespace

BatchArguments ParseArguments(const std::vector<std::string>& arguments) {
  BatchArguments parsed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == kDriveOption) {
      if (i + 1 == arguments.size() || !AddDrive(parsed, arguments[i + 1])) {
        parsed.error = "--drive needs LETTER=FOLDER";
        return parsed;
      }
      ++i;
    } else if (parsed.batchFile.empty() && !argument.empty()) {
      parsed.batchFile = argument;
    } else {
      parsed.error = "one batch file, please: " + argument;
      return parsed;
    }
  }
  if (parsed.batchFile.empty() && parsed.error.empty()) parsed.error = "no batch file given";
  return parsed;
}

}  // namespace veltro::batch
