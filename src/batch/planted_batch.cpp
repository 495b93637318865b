#include "batch/planted_batch.h"

#include <sys/stat.h>

namespace veltro::batch {
namespace {

constexpr uid_t kRoot = 0;
constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;

}  // namespace

bool MayBePlanted(uid_t owner, const std::vector<HoldingFolder>& folders, uid_t user) {
  if (owner == user || owner == kRoot) return false;
  for (const HoldingFolder& folder : folders) {
    if ((folder.mode & kWritableByOthers) != 0) return true;
    if (folder.owner != owner) return false;
  }
  return false;
}

std::optional<std::vector<HoldingFolder>> FoldersHolding(const std::filesystem::path& file,
                                                         uid_t owner) {
  std::vector<HoldingFolder> folders;
  std::filesystem::path folder = file.parent_path();
  for (;;) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) return std::nullopt;
    folders.push_back({status.st_uid, status.st_mode});
    const std::filesystem::path above = folder.parent_path();
    if (status.st_uid != owner || above == folder || above.empty()) return folders;
    folder = above;
  }
}

}  // namespace veltro::batch
