#include "platform/files.h"

#include <system_error>

#include "platform/host_files.h"

namespace veltro::platform {

std::filesystem::path ReplacedFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const auto target = std::filesystem::canonical(path, error);
  return error ? path : target;
}

void Files::RemoveLeftTemporaries(const Text& name) const {
  const auto path = HostPath(name);
  const auto folder = path.parent_path();
  const auto linkedFolder = ReplacedFile(path).parent_path();
  RemoveLeftTemporariesIn(folder);
  if (linkedFolder != folder) RemoveLeftTemporariesIn(linkedFolder);
}

std::string CrLfLines(const std::vector<Text>& lines) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace veltro::platform
