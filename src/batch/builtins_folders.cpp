#include <filesystem>
#include <system_error>

#include "batch/builtins.h"
#include "batch/console.h"
#include "batch/dos_path.h"
#include "platform/files.h"

namespace veltro::batch {
namespace {

using Status = ResolvedPath::Status;

// Whether `folder` is, or holds, the current directory of a drive.
bool HoldsACurrentDirectory(const DriveMap& drives, const std::filesystem::path& folder) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (!drives.Holds(letter)) continue;
    const auto current = (drives.Root(letter) / drives.Directory(letter)).lexically_normal();
    const auto relative = current.lexically_relative(folder.lexically_normal());
    if (!relative.empty() && *relative.begin() != "..") return true;
  }
  return false;
}

}  // namespace

void RunBuiltIn(BatchFrame& frame, const MakeDirectoryForm& form) {
  if (form.path.empty()) return Say(frame, DosMessage::kParameterMissing);
  const Text name = Unquote(form.path);
  const ResolvedPath where = ResolveFolderOf(frame.session.drives, name);
  const Text last(LastName(name));
  std::error_code error;
  if (where.status != Status::kFound || !IsHostFolder(where.host) || last.empty() ||
      platform::HostFiles(where.host).Exists(last) ||
      !std::filesystem::create_directory(where.host / ToHostText(last), error)) {
    Say(frame, DosMessage::kCannotCreateDirectory);
  }
}

void RunBuiltIn(BatchFrame& frame, const RemoveDirectoryForm& form) {
  if (form.path.empty()) return Say(frame, DosMessage::kParameterMissing);
  const DriveMap& drives = frame.session.drives;
  const ResolvedPath found = ResolveDosPath(drives, Unquote(form.path));
  std::error_code error;
  if (found.status != Status::kFound || !IsHostFolder(found.host) || found.relative.empty() ||
      HoldsACurrentDirectory(drives, found.host) || !std::filesystem::is_empty(found.host, error) ||
      !std::filesystem::remove(found.host, error)) {
    Say(frame, DosMessage::kCannotRemoveDirectory);
  }
}

}  // namespace veltro::batch
