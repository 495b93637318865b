#include "batch/planted_batch.h"

#include <sys/stat.h>

namespace veltro::batch {
namespace {

constexpr uid_t kRoot = 0;
constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;

}  // namespace

bool MayBePlanted(uid_t owner, mode_t folderMode, uid_t user) {
  return owner != user && owner != kRoot && (folderMode & kWritableByOthers) != 0;
}

}  // namespace veltro::batch
