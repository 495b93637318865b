#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/cp437.h"
#include "platform/stop.h"

namespace veltro::platform {
namespace {

constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kNewFileMode = 0666;

char FoldCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldCase(x) == FoldCase(y);
         });
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The permission bits of the replaced file, or those a new file gets under the umask.
mode_t ModeForReplacement(const std::filesystem::path& path) {
  struct stat existing {};
  if (stat(path.c_str(), &existing) == 0) return existing.st_mode & kPermissionBits;
  const mode_t mask = umask(0);
  umask(mask);
  return kNewFileMode & ~mask;
}

// The file a replacement writes: the one a symbolic link points to, else the path itself.
std::filesystem::path ReplacedFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const auto target = std::filesystem::canonical(path, error);
  return error ? path : target;
}

// Makes a finished rename last; a folder that cannot be flushed loses nothing already written.
void FlushFolder(const std::filesystem::path& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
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
    if (EqualIgnoringCase(candidate, wanted) && (!match || candidate < *match)) {
      match = std::move(candidate);
    }
  }
  return match;
}

}  // namespace

std::string FileErrorReport(int error, const std::filesystem::path& path) {
  switch (error) {
    case ENOENT: {
      std::error_code ignored;
      const auto parent = path.parent_path();
      return parent.empty() || std::filesystem::is_directory(parent, ignored) ? "File not found"
                                                                              : "Path not found";
    }
    case ENOTDIR:
      return "Path not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return "Permission denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Disk full";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    case EISDIR:
      return "Path/File access error";
    case ENAMETOOLONG:
      return "Bad file name";
    default:
      return "Device I/O error";
  }
}

Files::Files(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path Files::HostPath(const Text& name) const {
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

bool Files::Exists(const Text& name) const {
  std::error_code error;
  return std::filesystem::exists(HostPath(name), error);
}

std::string Files::Read(const Text& name) const {
  const auto path = HostPath(name);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Stop(FileErrorReport(errno, path), name);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      close(fd);
      Stop(FileErrorReport(error, path), name);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return bytes;
}

void Files::Replace(const Text& name, std::string_view bytes) const {
  const auto path = ReplacedFile(HostPath(name));
  // The rename below would replace a file its owner made read-only; writing it in place would
  // be refused, and so is its replacement.
  if (faccessat(AT_FDCWD, path.c_str(), F_OK, AT_EACCESS) == 0 &&
      faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    Stop(FileErrorReport(errno, path), name);
  }
  // A short fixed name, so that a name near the length limit still has room for its temporary.
  std::string temporary = (path.parent_path() / ".veltro-XXXXXX").string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) Stop(FileErrorReport(errno, path), name);

  bool written = fchmod(fd, ModeForReplacement(path)) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  int error = written ? 0 : errno;
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && rename(temporary.c_str(), path.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    unlink(temporary.c_str());
    Stop(FileErrorReport(error, path), name);
  }
  FlushFolder(path.parent_path());
}

void Files::Delete(const Text& name) const noexcept {
  try {
    unlink(HostPath(name).c_str());
  } catch (...) {
    // A name the host cannot even form is a file that is not there.
  }
}

}  // namespace veltro::platform
