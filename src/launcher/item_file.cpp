#include "launcher/item_file.h"

#include "launcher/batch_files.h"
#include "platform/files.h"

namespace veltro::launcher {
namespace {

const Text kItemFileExtension = ".item";
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

Text ItemFileName(const Text& launchBatch) {
  return launchBatch + kItemFileExtension;
}

std::string ItemFileBytes(const Text& command) {
  return platform::CrLfLines({command});
}

std::optional<Text> ItemCommandOf(std::string_view itemFile, std::string_view launchBatch) {
  if (!itemFile.ends_with(kLineEnd)) return std::nullopt;
  const Text command(itemFile.substr(0, itemFile.size() - kLineEnd.size()));
  if (command.find_first_of(kLineEnd) != Text::npos) return std::nullopt;
  if (platform::CrLfLines(LaunchBatchLines(command)) != launchBatch) return std::nullopt;
  return command;
}

}  // namespace veltro::launcher
