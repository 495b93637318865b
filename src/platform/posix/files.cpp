#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/host_files.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/held_stop_signals.h"
#include "platform/posix/recorded_temporary_file.h"
#include "platform/posix/write_all.h"
#include "platform/stop.h"

namespace veltro::platform {
namespace {

constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kNewFileMode = 0666;
// A replacement's bytes go to the disk in steps of this many while the rest is written, so the
// flush at the end has little left to wait for.
constexpr size_t kWritebackStep = size_t{2} << 20;

// The new file of a replacement takes over the old one's owner and group, as far as this user
// may set them (root any, others a group they belong to), then its permission bits: a change of
// owner clears the set-user-ID bits. A new file gets the permission bits the umask allows.
bool TakeOverOwnerAndMode(int fd, const std::filesystem::path& path) {
  struct stat existing {};
  if (stat(path.c_str(), &existing) != 0) {
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, kNewFileMode & ~mask) == 0;
  }
  if (fchown(fd, existing.st_uid, existing.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
  }
  return fchmod(fd, existing.st_mode & kPermissionBits) == 0;
}

// Temporary files are named ".veltro-PID-XXXXXX" after the process that writes them, so that
// one left by a process that no longer runs (killed by SIGKILL, or the machine went down) can
// be told apart from one being written.
constexpr std::string_view kTemporaryPrefix = ".veltro-";
constexpr size_t kTemporaryUniquePart = 6;  // the XXXXXX that mkstemp fills in

// The most digits a process id is read with, so that it cannot overflow.
constexpr size_t kLongestProcessId = 9;

// The process id that `digits` write in decimal, or nothing when they are not one.
std::optional<pid_t> ProcessIdOf(std::string_view digits) {
  if (digits.empty() || digits.size() > kLongestProcessId) return std::nullopt;
  pid_t pid = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return std::nullopt;
    pid = pid * 10 + (digit - '0');
  }
  return pid;
}

// The process that wrote the temporary file `name`, or nothing for any other name.
std::optional<pid_t> TemporaryFileWriter(std::string_view name) {
  if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return std::nullopt;
  name.remove_prefix(kTemporaryPrefix.size());
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || name.size() != dash + 1 + kTemporaryUniquePart) {
    return std::nullopt;
  }
  return ProcessIdOf(name.substr(0, dash));
}

bool ProcessRuns(pid_t pid) {
  return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

// A temporary file beside the file it is to replace, removed when it goes unless it was renamed
// over that file. It is recorded meanwhile, so that a signal that ends the program removes it
// too.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& folder)
      : path_((folder / kTemporaryPrefix).string() + std::to_string(getpid()) + "-XXXXXX") {
    file_ = FileDescriptor(MakeRecordedTemporaryFile(path_));
    if (!file_.valid()) path_.clear();
  }
  ~TemporaryFile() {
    file_.Close();
    if (!path_.empty()) unlink(path_.c_str());
    ForgetRecordedTemporaryFile();
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool valid() const { return file_.valid(); }
  int fd() const { return file_.get(); }
  // Flushes and closes the file and renames it over `path`; false, with errno set, on failure.
  bool RenameOver(const std::filesystem::path& path) {
    if (fsync(file_.get()) != 0 || !file_.Close()) return false;
    if (rename(path_.c_str(), path.c_str()) != 0) return false;
    ForgetRecordedTemporaryFile();
    path_.clear();
    return true;
  }

 private:
  std::string path_;
  FileDescriptor file_;
};

// Writes a replacement's bytes to its temporary file and, where the host can, starts the disk
// writing every kWritebackStep of them at once, without waiting for it.
class ReplacementWriter {
 public:
  explicit ReplacementWriter(int fd) : fd_(fd) {}

  // False, with errno set, when a write fails.
  bool Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const size_t piece = std::min(bytes.size(), kWritebackStep - (written_ - writtenBack_));
      if (!WriteAll(fd_, bytes.substr(0, piece))) return false;
      bytes.remove_prefix(piece);
      written_ += piece;
      if (written_ - writtenBack_ == kWritebackStep) StartWriteback();
    }
    return true;
  }

 private:
  void StartWriteback() {
#ifdef SYNC_FILE_RANGE_WRITE
    // Only a head start: the fsync before the rename reports any failure.
    [[maybe_unused]] const int started =
        sync_file_range(fd_, static_cast<off_t>(writtenBack_),
                        static_cast<off_t>(written_ - writtenBack_), SYNC_FILE_RANGE_WRITE);
#endif
    writtenBack_ = written_;
  }

  int fd_;
  size_t written_ = 0;
  size_t writtenBack_ = 0;  // the bytes whose writeback has been started
};

// Makes a finished rename last; a folder that cannot be flushed loses nothing already written.
void FlushFolder(const std::filesystem::path& folder) {
  const FileDescriptor opened(
      open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (opened.valid()) fsync(opened.get());
}

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
// How often a lock is taken again when the file it was taken on has been replaced meanwhile.
constexpr int kLockAttempts = 10;

std::int64_t Nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

FileStamp StampOf(const struct stat& status) {
  return FileStamp{static_cast<std::uint64_t>(status.st_dev),
                   static_cast<std::uint64_t>(status.st_ino),
                   static_cast<std::uint64_t>(status.st_size), Nanoseconds(status.st_mtim),
                   Nanoseconds(status.st_ctim)};
}

bool IsSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether this user may write `path`, by the effective user and group as the kernel checks them.
bool MayWrite(const std::filesystem::path& path) {
  return faccessat(AT_FDCWD, path.empty() ? "." : path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Whether there is a file `path` that this user may not write (read-only); when so, errno tells
// why the write was refused.
bool IsReadOnlyFile(const std::filesystem::path& path) {
  return faccessat(AT_FDCWD, path.c_str(), F_OK, AT_EACCESS) == 0 && !MayWrite(path);
}

bool EntryExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The name of the entry of `folder` that is `wanted` but for the case of a-z (the first in
// byte order when there are several), or nothing.
std::optional<std::string> EntryIgnoringCase(const std::filesystem::path& folder,
                                             const std::string& wanted) {
  std::optional<std::string> match;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error);
       !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    std::string candidate = entry->path().filename().string();
    if (EqualsIgnoringCase(candidate, wanted) && (!match || candidate < *match)) {
      match = std::move(candidate);
    }
  }
  return match;
}

// The test of signals during a save sets VELTRO_TEST_SAVE_PAUSE to a FIFO it holds open for
// writing: the save then waits there, its temporary file written and not yet renamed, until the
// test closes its end.
void PauseForTest() {
  const char* fifo = std::getenv("VELTRO_TEST_SAVE_PAUSE");
  if (fifo == nullptr || *fifo == '\0') return;
  const FileDescriptor pause(open(fifo, O_RDONLY | O_CLOEXEC));
  char byte = 0;
  while (pause.valid()) {
    const ssize_t got = read(pause.get(), &byte, 1);
    if (got == 0 || (got < 0 && errno != EINTR)) return;
  }
}

// Where flock cannot lock, the lock of a file is its companion lock file (CompanionLockFile), made
// with O_CREAT | O_EXCL and removed again when the lock is let go. It holds "PID HOST" of its
// holder, so that one left by a process of this host that no longer runs (killed, or ended by
// a crash) is removed and taken anew; one of another host stays, as nothing here can tell
// whether its holder still runs there.
constexpr mode_t kLockFileMode = 0644;
// A lock file's content at most: a process id, a blank, a host name (255 bytes) and a line end.
constexpr size_t kLongestLockOwner = 300;

std::string ThisHost() {
  std::array<char, kLongestLockOwner> host{};
  if (gethostname(host.data(), host.size() - 1) != 0) return {};
  return host.data();
}

// Whether the companion lock `lockFile` is free to be taken again: gone meanwhile, or left by a
// process of this host that no longer runs, which is then removed. A lock file that cannot be
// read or names no holder (one being written) counts as held.
bool FreeLeftLock(const std::filesystem::path& lockFile) {
  const FileDescriptor file(open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!file.valid()) return errno == ENOENT;
  std::array<char, kLongestLockOwner> owner{};
  const ssize_t got = read(file.get(), owner.data(), owner.size());
  if (got <= 0) return false;
  std::string_view text(owner.data(), static_cast<size_t>(got));
  if (text.back() == '\n') text.remove_suffix(1);
  const size_t blank = text.find(' ');
  const auto holder = ProcessIdOf(text.substr(0, blank));
  if (!holder || blank == std::string_view::npos || text.substr(blank + 1) != ThisHost() ||
      ProcessRuns(*holder)) {
    return false;
  }
  // Removed only while its name still leads to the file read, not to a lock taken meanwhile.
  struct stat opened {};
  struct stat named {};
  return fstat(file.get(), &opened) == 0 && stat(lockFile.c_str(), &named) == 0 &&
         IsSameFile(opened, named) && unlink(lockFile.c_str()) == 0;
}

// Removes the companion lock `lockFile` that this process made, open as `descriptor`, unless its
// name no longer leads to that file.
void LetGoOfLockFile(const std::filesystem::path& lockFile, int descriptor) noexcept {
  struct stat made {};
  struct stat named {};
  if (fstat(descriptor, &made) == 0 && stat(lockFile.c_str(), &named) == 0 &&
      IsSameFile(made, named)) {
    unlink(lockFile.c_str());
  }
  close(descriptor);
}

// The companion lock of the file at `path`, or nothing while another holder has it.
std::optional<FileLock> TakeLockFile(const std::filesystem::path& path, const Text& name) {
  const auto lockFile = CompanionLockFile(ReplacedFile(path));
  // A second attempt follows the removal of a lock left by a process that no longer runs.
  for (int attempt = 0; attempt < 2; ++attempt) {
    FileDescriptor file(
        open(lockFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kLockFileMode));
    if (file.valid()) {
      if (!WriteAll(file.get(), std::to_string(getpid()) + ' ' + ThisHost() + '\n')) {
        const int error = errno;
        unlink(lockFile.c_str());
        Stop(FileFailure(error, lockFile), name);
      }
      return FileLock(
          [lockFile, descriptor = file.Release()] { LetGoOfLockFile(lockFile, descriptor); });
    }
    if (errno != EEXIST) Stop(FileFailure(errno, lockFile), name);
    if (!FreeLeftLock(lockFile)) return std::nullopt;
  }
  return std::nullopt;
}

// Replaces the file `name` with what `write` writes to a file descriptor (false, with errno set,
// on failure), atomically through a temporary file beside it.
template <typename Write>
void ReplaceThrough(const HostFiles& files, const Text& name, Write write) {
  const auto path = ReplacedFile(files.HostPath(name));
  // The rename below would replace a file its owner made read-only; writing it in place would
  // be refused, and so is its replacement.
  if (IsReadOnlyFile(path)) Stop(FileFailure(errno, path), name);
  // Made first, so that it goes last: a signal that would end the program waits until the
  // temporary file has been renamed over the file, or removed after a failure.
  const HeldStopSignals heldSignals;
  TemporaryFile temporary(path.parent_path());
  if (!temporary.valid()) Stop(FileFailure(errno, path), name);
  const bool written = TakeOverOwnerAndMode(temporary.fd(), path) && write(temporary.fd());
  if (written) PauseForTest();
  if (!written || !temporary.RenameOver(path)) {
    const int error = errno;
    Stop(FileFailure(error, path), name);
  }
  FlushFolder(path.parent_path());
}

}  // namespace

void RemoveLeftTemporariesIn(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error);
       !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const auto writer = TemporaryFileWriter(entry->path().filename().string());
    if (writer && !ProcessRuns(*writer)) unlink(entry->path().c_str());
  }
}

void IgnoreFailedWriteSignals() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

Failure FileFailure(int error, const std::filesystem::path& path) {
  switch (error) {
    case ENOENT: {
      std::error_code ignored;
      const auto parent = path.parent_path();
      return parent.empty() || std::filesystem::is_directory(parent, ignored)
                 ? Failure::kFileNotFound
                 : Failure::kPathNotFound;
    }
    case ENOTDIR:
      return Failure::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return Failure::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Failure::kDiskFull;
    case EMFILE:
    case ENFILE:
      return Failure::kTooManyFiles;
    case EISDIR:
      return Failure::kPathFileAccessError;
    case ENAMETOOLONG:
      return Failure::kBadFileName;
    default:
      return Failure::kDeviceIoError;
  }
}

HostFiles::HostFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path HostFiles::HostPath(const Text& name) const {
  const std::filesystem::path given = folder_ / std::filesystem::path(Cp437ToUtf8(name));
  if (EntryExists(given)) return given;
  // Each part of the name, folders included, that is not there as given is looked up in the
  // folder found so far, ignoring case.
  std::filesystem::path found;
  for (const auto& part : given) {
    const std::filesystem::path exact = found / part;
    if (part.has_root_path() || part == "." || part == ".." || EntryExists(exact)) {
      found = exact;
      continue;
    }
    const auto match = EntryIgnoringCase(found.empty() ? "." : found, part.string());
    found = match ? found / *match : exact;
  }
  return found;
}

bool HostFiles::Exists(const Text& name) const {
  std::error_code error;
  return std::filesystem::exists(HostPath(name), error);
}

ByteBuffer HostFiles::Read(const Text& name, FileStamp* stamp) const {
  const auto path = HostPath(name);
  // Only a regular file is read: a FIFO or a device could block the program or never end.
  // The open does not wait for a FIFO's writer, and what was opened is checked again.
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    Stop(Failure::kPathFileAccessError, name);
  }
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) Stop(FileFailure(errno, path), name);
  if (fstat(file.get(), &status) != 0) Stop(FileFailure(errno, path), name);
  if (!S_ISREG(status.st_mode)) Stop(Failure::kPathFileAccessError, name);
  if (stamp != nullptr) *stamp = StampOf(status);
  return ReadToEnd(static_cast<size_t>(status.st_size), [&](char* into, size_t wanted) {
    for (;;) {
      const ssize_t got = read(file.get(), into, wanted);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) Stop(FileFailure(errno, path), name);
    }
  });
}

std::optional<FileStamp> HostFiles::Stamp(const Text& name) const {
  struct stat status {};
  if (stat(HostPath(name).c_str(), &status) != 0) return std::nullopt;
  return StampOf(status);
}

bool HostFiles::Holds(const Text& name, std::string_view bytes) const {
  const auto path = HostPath(name);
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  if (!S_ISREG(status.st_mode)) Stop(Failure::kPathFileAccessError, name);
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) {
    if (errno == ENOENT) return false;
    Stop(FileFailure(errno, path), name);
  }
  if (fstat(file.get(), &status) != 0) Stop(FileFailure(errno, path), name);
  if (!S_ISREG(status.st_mode)) Stop(Failure::kPathFileAccessError, name);
  if (static_cast<size_t>(status.st_size) != bytes.size()) return false;
  return ReadsAs(bytes, [&](char* into, size_t wanted) {
    for (;;) {
      const ssize_t got = read(file.get(), into, wanted);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) Stop(FileFailure(errno, path), name);
    }
  });
}

bool HostFiles::MayReplace(const Text& name) const {
  const auto path = ReplacedFile(HostPath(name));
  return !IsReadOnlyFile(path) && MayWrite(path.parent_path());
}

// The lock is flock's on the file itself. A save renames a new file over the old one, and a
// lock on the old file guards nothing: so after the lock is taken, the name must still lead to
// the locked file, or the lock is taken again on the file the name now leads to. Where flock
// fails (ENOLCK on a network file system without a lock daemon, EINVAL or EOPNOTSUPP on one
// without flock), the lock is the companion lock file.
std::optional<FileLock> HostFiles::TryLock(const Text& name) const {
  const auto path = HostPath(name);
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) {
      if (errno == ENOENT) return std::nullopt;
      Stop(FileFailure(errno, path), name);
    }
    struct stat locked {};
    struct stat named {};
    if (fstat(file.get(), &locked) != 0) Stop(FileFailure(errno, path), name);
    if (!S_ISREG(locked.st_mode)) Stop(Failure::kPathFileAccessError, name);
    if (flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) return std::nullopt;
      return TakeLockFile(path, name);
    }
    if (stat(path.c_str(), &named) == 0 && IsSameFile(locked, named)) {
      // Closing the last descriptor of the open file gives up its flock.
      return FileLock([descriptor = file.Release()] { close(descriptor); });
    }
  }
  // Replaced again and again while the lock was taken: another process is busy saving.
  return std::nullopt;
}

void HostFiles::Replace(const Text& name, std::string_view bytes) const {
  ReplaceThrough(*this, name, [bytes](int fd) { return ReplacementWriter(fd).Write(bytes); });
}

void HostFiles::Replace(const Text& name, const FileContent& content) const {
  ReplaceThrough(*this, name, [&content](int fd) {
    ReplacementWriter writer(fd);
    bool written = true;
    content(
        [&writer, &written](std::string_view chunk) { written = written && writer.Write(chunk); });
    return written;
  });
}

void HostFiles::Delete(const Text& name) const noexcept {
  try {
    unlink(HostPath(name).c_str());
  } catch (...) {
    // A name the host cannot even form is a file that is not there.
  }
}

}  // namespace veltro::platform
