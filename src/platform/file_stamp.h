#pragma once

#include <cstdint>

namespace veltro::platform {

// How a file stood when it was looked at: which file it is (device and inode on POSIX, volume
// and file index on Windows), its size, its modification time and, on POSIX, the time of its
// last status change (ctime), which no program can set back as it can the modification time.
// Two stamps of one name differ when the file was written or replaced in between, as far as
// the host's clock tells writes apart (a file system with 1-second times does not within one
// second); a save renames a new file over the old one, so it always gives a file of another
// identity.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // in the host's units
  std::int64_t changed = 0;   // the same for the status change; 0 on Windows

  bool operator==(const FileStamp&) const = default;
};

}  // namespace veltro::platform
