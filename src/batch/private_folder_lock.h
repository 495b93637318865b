#pragma once

#include <filesystem>
#include <string_view>

#include "platform/posix/file_descriptor.h"

namespace veltro::batch {

// How a private folder is named: this prefix and six letters or digits that mkdtemp chooses.
inline constexpr std::string_view kPrivateFolderPrefix = "veltro-batch-";
inline constexpr size_t kPrivateFolderUniqueLength = 6;

// The lock that tells a private folder in use from one whose owner has gone: a file in the
// folder on which its owner holds an flock for as long as it runs. The system lets the lock go
// however the owner ends, also by SIGKILL, so a lock that can be taken is one of a folder left
// behind.

// Takes the lock of the new private folder `folder` and keeps it while the descriptor is open;
// none when the file system has no locks (the folder then never counts as left behind).
platform::FileDescriptor HoldOwnerLock(const std::filesystem::path& folder);

// Removes the private folders in `base`, `own` aside, that were left behind: folders (never a
// symbolic link) of this user named as kPrivateFolderPrefix says, whose lock can be taken.
void RemoveLeftFolders(const std::filesystem::path& base, const std::filesystem::path& own);

}  // namespace veltro::batch
