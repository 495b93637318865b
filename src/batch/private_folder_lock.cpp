#include "batch/private_folder_lock.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace veltro::batch {
namespace {

constexpr const char* kLockName = ".owner-lock";
// The lock file before it is locked: it takes its name only once it is held, so that no other
// run can find it free in between.
constexpr const char* kNewLockName = ".owner-lock.new";
constexpr mode_t kLockMode = 0600;

bool IsPrivateFolderName(std::string_view name) {
  if (name.size() != kPrivateFolderPrefix.size() + kPrivateFolderUniqueLength ||
      !name.starts_with(kPrivateFolderPrefix)) {
    return false;
  }
  const std::string_view unique = name.substr(kPrivateFolderPrefix.size());
  return std::all_of(unique.begin(), unique.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Whether the entry `name` of the open folder `base` is a folder of this user whose owner lock
// can be taken. The entry is opened without following a symbolic link, and the lock file in it
// too.
bool WasLeftBehind(int base, const std::string& name) {
  const platform::FileDescriptor folder(
      openat(base, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (!folder.valid() || fstat(folder.get(), &status) != 0 || status.st_uid != geteuid()) {
    return false;
  }
  const platform::FileDescriptor lock(
      openat(folder.get(), kLockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  return lock.valid() && flock(lock.get(), LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

platform::FileDescriptor HoldOwnerLock(const std::filesystem::path& folder) {
  const std::filesystem::path staged = folder / kNewLockName;
  platform::FileDescriptor lock(
      open(staged.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLockMode));
  if (!lock.valid()) return {};
  if (flock(lock.get(), LOCK_EX | LOCK_NB) != 0 ||
      rename(staged.c_str(), (folder / kLockName).c_str()) != 0) {
    unlink(staged.c_str());
    return {};
  }
  return lock;
}

void RemoveLeftFolders(const std::filesystem::path& base, const std::filesystem::path& own) {
  const platform::FileDescriptor folder(open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    const std::string name = entry.path().filename().string();
    if (!IsPrivateFolderName(name) || entry.path() == own) continue;
    // remove_all removes a symbolic link itself, never what it names.
    if (WasLeftBehind(folder.get(), name)) std::filesystem::remove_all(entry.path(), error);
  }
}

}  // namespace veltro::batch
