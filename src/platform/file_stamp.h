#pragma once

#include <cstdint>

namespace veltro::platform {

// How a file stood when it was looked at: which file it is (device and inode on POSIX, volume
// and file index on Windows), its size and its modification time. Two stamps of one name
// differ when the file was written or replaced in between; a save renames a new file over the
// old one, so it always gives a file of another identity.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // in the host's units

  bool operator==(const FileStamp&) const = default;
};

}  // namespace veltro::platform
