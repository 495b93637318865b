#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace veltro::testing {

// A folder held in memory, for tests of the code that reads and writes files by name without
// looking at how the host stores them. As on the host, a name is found ignoring the case of the
// letters a-z when no file has it exactly; a missing file reads as "File not found". Each
// replacement makes a file of a new identity, as the host's rename of a new file does, so its
// stamp differs from the old one's. A lock is held against every other TryLock of the same
// MemoryFiles, which thus stands for the folder that several processes share; a missing file
// gives no lock. Every file may be replaced, but one made read-only (for MayReplace; Replace
// still writes it). Nothing is on the host's disk: OnHost gives nothing.
class MemoryFiles final : public platform::Files {
 public:
  bool Exists(const Text& name) const override;
  platform::ByteBuffer Read(const Text& name, platform::FileStamp* stamp = nullptr) const override;
  std::optional<platform::FileStamp> Stamp(const Text& name) const override;
  bool Holds(const Text& name, std::string_view bytes) const override;
  bool MayReplace(const Text& name) const override;
  std::optional<platform::FileLock> TryLock(const Text& name) const override;
  void Replace(const Text& name, std::string_view bytes) const override;
  void Replace(const Text& name, const platform::FileContent& content) const override;
  void Delete(const Text& name) const noexcept override;
  std::optional<std::filesystem::path> OnHost(const Text& name) const override;

  // Writes the file `name` in place, as a program that takes no lock may: it stays the same
  // file, with a new size and time. The file must be there.
  void RewriteInPlace(const Text& name, std::string_view bytes) const;
  // MayReplace says no for the file `name` from now on, as for a file this user may not write.
  void MakeReadOnly(const Text& name) const;
  // Writes the file `name` in place with as many bytes as it holds, and leaves its stamp as it
  // was: a rewrite within one tick of a coarse clock, or one that puts the old time back. The
  // file must be there.
  void RewriteKeepingStamp(const Text& name, std::string_view bytes) const;
  // From now on every lock is granted and holds nothing, as flock where it only seems to work.
  void LockNothing() const { locksHoldNothing_ = true; }
  // The names of the files, as they were first written, sorted.
  std::vector<Text> Names() const;

 private:
  struct File {
    std::string bytes;
    std::uint64_t identity;
    std::int64_t modified;
  };
  using Folder = std::map<Text, File>;

  // The entry of `name`: the file of that exact name, else one whose name differs only in the
  // case of a-z; the end when there is none.
  Folder::const_iterator Find(const Text& name) const;

  // The folder's content and locks are the disk's, not this object's: a const Files still
  // writes files, as the host's does.
  mutable Folder files_;
  mutable std::set<Text> locked_;
  mutable std::set<Text> readOnly_;
  mutable bool locksHoldNothing_ = false;
  // Counts the writes: a new file's identity, and the time of every write.
  mutable std::uint64_t writes_ = 0;
};

}  // namespace veltro::testing
