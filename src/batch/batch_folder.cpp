#include "batch/batch_folder.h"

#include <optional>
#include <system_error>

#include "batch/batch_parse.h"
#include "batch/batch_text.h"
#include "batch/dos_path.h"
#include "platform/cp437.h"

namespace veltro::batch {
namespace {

using Where = BatchLookup::Where;

constexpr char kFirstDrive = 'A';
constexpr char kLastDrive = 'Z';

std::filesystem::path MirrorOf(const BatchFolder& folder, char letter) {
  return folder.root / std::string(1, letter);
}

std::filesystem::path MirrorOfCurrentDirectory(const BatchFolder& folder, const DriveMap& drives) {
  const char letter = drives.currentDrive();
  const std::filesystem::path& directory = drives.Directory(letter);
  // Joining an empty directory would add a separator at the end, "ROOT/C/" instead of "ROOT/C".
  return directory.empty() ? MirrorOf(folder, letter) : MirrorOf(folder, letter) / directory;
}

// The drives as the private folder mirrors them: the same letters and current directories.
DriveMap MirrorDrives(const BatchFolder& folder, const DriveMap& drives) {
  DriveMap mirror;
  for (char letter = kFirstDrive; letter <= kLastDrive; ++letter) {
    if (!drives.Holds(letter)) continue;
    mirror.Map(letter, MirrorOf(folder, letter));
    mirror.SetDirectory(letter, drives.Directory(letter));
  }
  mirror.SetCurrentDrive(drives.currentDrive());
  return mirror;
}

// How the list of the loop's own batch files names the file `lastName` (CP437) of the host
// folder `folder`: its letters a-z upper-cased, so that a name matches in either case.
std::filesystem::path OwnBatchKey(const std::filesystem::path& folder, std::string_view lastName) {
  return (folder / ToHostText(UpperCaseAscii(Text(lastName)))).lexically_normal();
}

// The key of the batch name `name` in the private folder; nothing when its folder is not there.
std::optional<std::filesystem::path> OwnBatchKeyOf(const DriveMap& mirror, const Text& name) {
  const ResolvedPath where = ResolveFolderOf(mirror, name);
  if (where.status != ResolvedPath::Status::kFound) return std::nullopt;
  return OwnBatchKey(where.host, LastName(name));
}

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path MirrorOfCurrentFolder(const BatchFolder& folder, const DriveMap& drives) {
  const std::filesystem::path mirror = MirrorOfCurrentDirectory(folder, drives);
  // A failure is not reported: the path is returned whether or not the folder could be made.
  std::error_code error;
  std::filesystem::create_directories(mirror, error);
  return mirror;
}

void NoteLaunchBatch(BatchFolder& folder, const DriveMap& drives, const Text& menuName) {
  if (folder.root.empty()) return;
  folder.ownBatches.insert(
      OwnBatchKey(MirrorOfCurrentDirectory(folder, drives), menuName + Text(kBatchExtension)));
}

void NoteBatchesInFolder(BatchFolder& folder) {
  if (folder.root.empty()) return;
  std::error_code error;
  for (auto entry = std::filesystem::recursive_directory_iterator(folder.root, error);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    if (error) return;
    const Text name = platform::Utf8ToCp437(entry->path().filename().string());
    if (entry->is_regular_file(error) && EndsWithIgnoringCase(name, kBatchExtension)) {
      folder.ownBatches.insert(OwnBatchKey(entry->path().parent_path(), name));
    }
  }
}

BatchLookup LookUpBatch(const BatchFolder& folder, const DriveMap& drives, const Text& name) {
  if (folder.root.empty() || HasWildcards(name)) return {};
  const DriveMap mirror = MirrorDrives(folder, drives);
  const ResolvedPath found = ResolveDosPath(mirror, name);
  if (found.status == ResolvedPath::Status::kFound && IsRegularFile(found.host)) {
    return {Where::kPrivateFolder, found.host};
  }
  const auto key = OwnBatchKeyOf(mirror, name);
  if (key && folder.ownBatches.contains(*key)) return {Where::kNowhere, {}};
  return {};
}

bool NameExists(const BatchFolder& folder, const DriveMap& drives, const Text& name) {
  if (!EndsWithIgnoringCase(name, kBatchExtension)) return DosNameExists(drives, name);
  switch (LookUpBatch(folder, drives, name).where) {
    case Where::kPrivateFolder:
      return true;
    case Where::kNowhere:
      return false;
    case Where::kDrives:
      return DosNameExists(drives, name);
  }
  return false;
}

}  // namespace veltro::batch
