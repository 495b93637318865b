#include "batch/failed_program_name.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "batch/batch_text.h"
#include "launcher/item_file.h"

namespace veltro::batch {
namespace {

// The item file beside the launch batch `batch`, if there is one.
std::optional<std::string> ItemFileOf(const std::filesystem::path& batch) {
  const std::filesystem::path itemFile =
      batch.parent_path() / launcher::ItemFileName(batch.filename().string());
  std::error_code error;
  if (!std::filesystem::is_regular_file(itemFile, error)) return std::nullopt;
  std::ifstream in(itemFile, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Text FailedProgramName(BatchFrame& frame, std::string_view command) {
  if (frame.source == LineSource::kLaunchBatch) {
    const std::optional<std::string> itemFile = ItemFileOf(frame.file.path());
    const std::string* launchBatch = frame.file.Bytes();
    if (itemFile && launchBatch) {
      if (const auto item = launcher::ItemCommandOf(*itemFile, *launchBatch)) {
        return Text(TrimBoth(*item));
      }
    }
  }
  return Text(TrimBoth(command));
}

}  // namespace veltro::batch
