#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/byte_buffer.h"
#include "platform/failure.h"
#include "platform/file_stamp.h"
#include "platform/text.h"

namespace veltro::platform {

// Takes the bytes of a file being written, chunk by chunk.
using ByteSink = std::function<void(std::string_view)>;
// Writes the whole content of a file to the sink it is given.
using FileContent = std::function<void(const ByteSink&)>;

// The advisory lock on one file, held while the object lives: another attempt to take it, by
// this or any other process, fails meanwhile. It guards only against programs that take it too.
class FileLock {
 public:
  // Holds the lock until the object goes, which then calls `release`, once.
  explicit FileLock(std::function<void()> release) noexcept : release_(std::move(release)) {}
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  void Release() noexcept;

  std::function<void()> release_;
};

// The files of one folder, named by CP437 byte strings: what the menu needs of the disk. The
// host's files implement it, and an in-memory folder for tests.
// Every failure stops the program with the report DOS gives for it ("File not found",
// "Path not found", "Permission denied", "Disk full").
class Files {
 public:
  virtual ~Files() = default;

  virtual bool Exists(const Text& name) const = 0;
  // The whole content of the file. Anything but a regular file (a FIFO, a device, a socket, a
  // folder), also behind a symbolic link, stops at once with "Path/File access error".
  // `stamp`, when given, is set to how the file stood when it was opened.
  virtual ByteBuffer Read(const Text& name, FileStamp* stamp = nullptr) const = 0;
  // How the file stands now (the file a symbolic link points to), or nothing when there is no
  // file of that name.
  virtual std::optional<FileStamp> Stamp(const Text& name) const = 0;
  // Whether the file `name` holds exactly `bytes`, read in pieces so that it is never held
  // whole; false when there is no such file. A file that cannot be read stops as Read does.
  virtual bool Holds(const Text& name, std::string_view bytes) const = 0;
  // Whether this user may replace the file: write it, and write the folder in which the
  // replacement is made (that of the file a symbolic link points to).
  virtual bool MayReplace(const Text& name) const = 0;
  // Takes the advisory lock of the file `name`, or gives nothing when another holder has it or
  // there is no file of that name (removed meanwhile). The lock belongs to the file's name: a
  // replacement of the file keeps it valid. A file that cannot be opened for another cause
  // stops as Read does.
  virtual std::optional<FileLock> TryLock(const Text& name) const = 0;
  // Creates or replaces the file with `bytes`, atomically: a failure half-way leaves the
  // previous file whole. A file that may not be written (read-only) is not replaced: that stops
  // with "Permission denied".
  virtual void Replace(const Text& name, std::string_view bytes) const = 0;
  // The same with the content written in chunks, so that it need not be held whole.
  virtual void Replace(const Text& name, const FileContent& content) const = 0;
  // Deletes the file; any failure, a missing file above all, is ignored.
  virtual void Delete(const Text& name) const noexcept = 0;
  // Where the file `name` lies on the host's disk, or nothing for files that are not there.
  virtual std::optional<std::filesystem::path> OnHost(const Text& name) const = 0;

 protected:
  Files() = default;
  Files(const Files&) = default;
  Files& operator=(const Files&) = default;
};

// The files of one folder of the host. A name is carried over to the host as the Unicode of
// each of its characters (byte 224 is U+03B1); when no file of that exact name exists, one
// whose name differs only in the case of the letters a-z is used instead, and so for each
// folder in the name.
class HostFiles final : public Files {
 public:
  explicit HostFiles(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }

  // The host path of `name`: the existing file found as above, else the name as given.
  std::filesystem::path HostPath(const Text& name) const;
  bool Exists(const Text& name) const override;
  ByteBuffer Read(const Text& name, FileStamp* stamp = nullptr) const override;
  std::optional<FileStamp> Stamp(const Text& name) const override;
  bool Holds(const Text& name, std::string_view bytes) const override;
  bool MayReplace(const Text& name) const override;
  // flock on the file; where the file system has no flock, the companion lock file
  // "NAME.lock", which holds the process id and host name of its holder and goes with the lock
  // (one that a process of this host left behind is removed when its process no longer runs).
  // On Windows always the companion file, locked with LockFileEx and left in place.
  std::optional<FileLock> TryLock(const Text& name) const override;
  // A temporary file in the same folder is written and flushed, then renamed over the old one.
  // The new file keeps the old one's owner and group (as far as the user may set them) and
  // permission bits; a symbolic link is kept and the file it points to replaced. A signal that
  // would end the program waits until the temporary file is renamed or removed, so none is
  // ever left half-way.
  void Replace(const Text& name, std::string_view bytes) const override;
  void Replace(const Text& name, const FileContent& content) const override;
  void Delete(const Text& name) const noexcept override;
  std::optional<std::filesystem::path> OnHost(const Text& name) const override {
    return HostPath(name);
  }
  // Removes the temporary files that replacements of processes that no longer run left in the
  // folder of `name`, and in that of the file it links to (the folders a save writes to).
  void RemoveLeftTemporaries(const Text& name) const;

 private:
  std::filesystem::path folder_;
};

// A write past the process's file size limit, or to a pipe that nobody reads, fails and is
// reported as every failed write is ("Disk full", "Device I/O error"), instead of ending the
// process with a signal first (SIGXFSZ, SIGPIPE, which this ignores for the whole process; the
// Windows console sends no such signal). Called once when a program starts; its programs start
// no others that would inherit it.
void IgnoreFailedWriteSignals();

// The failure, as DOS names it, of a file operation on `path` that failed with `error`, the
// host's error code (errno on POSIX, GetLastError on Windows).
Failure FileFailure(int error, const std::filesystem::path& path);

// The bytes of a text file with these lines: each line's bytes, then CR LF.
std::string CrLfLines(const std::vector<Text>& lines);

}  // namespace veltro::platform
