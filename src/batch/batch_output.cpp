#include "batch/batch_output.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

#include "batch/console.h"
#include "batch/dos_path.h"
#include "platform/files.h"

namespace veltro::batch {
namespace {

constexpr const char* kHostNullDevice = "/dev/null";

}  // namespace

std::optional<std::filesystem::path> RedirectionFile(const DriveMap& drives, const Text& name) {
  if (IsNullDevice(name)) return kHostNullDevice;
  if (name.find('/') != Text::npos) return drives.CurrentFolder() / ToHostText(name);
  const ResolvedPath found = ResolveDosPath(drives, name);
  if (found.status == ResolvedPath::Status::kFound) return found.host;
  const ResolvedPath where = ResolveFolderOf(drives, name);
  if (where.status != ResolvedPath::Status::kFound) return std::nullopt;
  return where.host / ToHostText(LastName(name));
}

void WriteToRedirection(BatchFrame& frame, const EchoParts& parts, std::string_view bytes) {
  const Text target = Unquote(parts.target);
  const auto file = RedirectionFile(frame.session.drives, target);
  if (!file) return Say(frame, Text(MessageText(DosMessage::kPathNotFound)) + " (" + target + ")");
  const bool append = parts.output == EchoParts::Output::kAppend;
  std::ofstream out(*file, append ? std::ios::binary | std::ios::app : std::ios::binary);
  if (out) out << bytes;
  if (out) out.close();
  if (!out) {
    Say(frame, std::string(platform::FailureReport(platform::FileFailure(errno, *file))) + " (" +
                   target + ")");
  }
}

}  // namespace veltro::batch
