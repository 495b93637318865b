#include "batch/dos_path.h"

#include <system_error>

#include "platform/files.h"

namespace veltro::batch {
namespace {

using Status = ResolvedPath::Status;

// The entry of `folder` named `name` in either case, or nothing.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& folder,
                                               const Text& name) {
  const std::filesystem::path host = platform::Files(folder).HostPath(name);
  std::error_code error;
  if (!std::filesystem::exists(host, error)) return std::nullopt;
  return host.filename();
}

}  // namespace

ResolvedPath ResolveDosPath(const DriveMap& drives, const Text& dosPath) {
  ResolvedPath resolved;
  Text rest = dosPath;
  resolved.drive = drives.currentDrive();
  if (rest.size() >= 2 && rest[1] == ':') {
    const auto letter = DriveMap::DriveLetter(rest[0]);
    if (!letter || !drives.Holds(*letter)) return {Status::kInvalidDrive, 0, {}, {}};
    resolved.drive = *letter;
    rest.erase(0, 2);
  }
  if (rest.empty() || rest.find('/') != Text::npos) return resolved;

  const std::filesystem::path root = drives.Root(resolved.drive);
  std::filesystem::path directory;
  if (rest.front() != '\\') directory = drives.Directory(resolved.drive);
  size_t start = 0;
  while (start <= rest.size()) {
    const size_t end = std::min(rest.find('\\', start), rest.size());
    const Text name = rest.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      // The root has no parent: a path that climbs above it names nothing.
      if (directory.empty()) return resolved;
      directory = directory.parent_path();
      continue;
    }
    const auto entry = FindEntry(root / directory, name);
    if (!entry) return resolved;
    directory /= *entry;
  }
  resolved.status = Status::kFound;
  resolved.relative = directory;
  resolved.host = root / directory;
  return resolved;
}

}  // namespace veltro::batch
