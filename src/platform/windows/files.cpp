#include "platform/files.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/host_files.h"
#include "platform/stop.h"
#include "platform/windows/owned_handle.h"

namespace veltro::platform {
namespace {

// The most one ReadFile reads.
constexpr size_t kLargestRead = size_t{1} << 30;

struct ErrorFailure {
  DWORD error;
  Failure failure;
};

constexpr std::array kErrorFailures = {
    ErrorFailure{ERROR_FILE_NOT_FOUND, Failure::kFileNotFound},
    ErrorFailure{ERROR_PATH_NOT_FOUND, Failure::kPathNotFound},
    ErrorFailure{ERROR_INVALID_DRIVE, Failure::kPathNotFound},
    ErrorFailure{ERROR_DIRECTORY, Failure::kPathNotFound},
    ErrorFailure{ERROR_ACCESS_DENIED, Failure::kPermissionDenied},
    ErrorFailure{ERROR_WRITE_PROTECT, Failure::kPermissionDenied},
    ErrorFailure{ERROR_SHARING_VIOLATION, Failure::kPermissionDenied},
    ErrorFailure{ERROR_LOCK_VIOLATION, Failure::kPermissionDenied},
    ErrorFailure{ERROR_DISK_FULL, Failure::kDiskFull},
    ErrorFailure{ERROR_HANDLE_DISK_FULL, Failure::kDiskFull},
    ErrorFailure{ERROR_TOO_MANY_OPEN_FILES, Failure::kTooManyFiles},
    ErrorFailure{ERROR_INVALID_NAME, Failure::kBadFileName},
    ErrorFailure{ERROR_BAD_PATHNAME, Failure::kBadFileName},
    ErrorFailure{ERROR_FILENAME_EXCED_RANGE, Failure::kBadFileName},
};

// The attributes of a file or folder, or nothing when there is none of that name.
DWORD AttributesOf(const std::filesystem::path& path) {
  return GetFileAttributesW(path.c_str());
}

bool IsFolder(const std::filesystem::path& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

constexpr std::wstring_view kTemporaryPrefix = L".veltro-";

// The process that wrote the temporary file `name` (.veltro-PID-NUMBER), or nothing for any
// other name.
std::optional<DWORD> TemporaryFileWriter(std::wstring_view name) {
  if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return std::nullopt;
  name.remove_prefix(kTemporaryPrefix.size());
  const size_t dash = name.find(L'-');
  if (dash == 0 || dash == std::wstring_view::npos || dash > 10 || dash + 1 == name.size()) {
    return std::nullopt;
  }
  DWORD pid = 0;
  for (const wchar_t digit : name.substr(0, dash)) {
    if (digit < L'0' || digit > L'9') return std::nullopt;
    pid = pid * 10 + static_cast<DWORD>(digit - L'0');
  }
  return pid;
}

bool ProcessRuns(DWORD pid) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD exitCode = 0;
  const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

// The file index, size and write time of an open file, with its volume.
FileStamp StampOf(const BY_HANDLE_FILE_INFORMATION& info) {
  constexpr int kHighShift = 32;
  const auto wide = [](DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << kHighShift) | low;
  };
  return FileStamp{info.dwVolumeSerialNumber, wide(info.nFileIndexHigh, info.nFileIndexLow),
                   wide(info.nFileSizeHigh, info.nFileSizeLow),
                   static_cast<std::int64_t>(wide(info.ftLastWriteTime.dwHighDateTime,
                                                  info.ftLastWriteTime.dwLowDateTime))};
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The one byte that LockFileEx locks, far past the end of the lock file: a lock on Windows also
// keeps others from reading the bytes it covers.
constexpr DWORD kLockedByteHigh = 0x7FFFFFFF;

// A new, empty temporary file beside `path`, under a short name of its own that carries the
// process id, so that a name near the length limit still has room for its temporary and one
// that a killed process left can be told apart.
HANDLE CreateTemporaryBeside(const std::filesystem::path& path, std::filesystem::path& temporary,
                             DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  constexpr int kAttempts = 100;
  std::random_device random;
  const std::wstring prefix =
      std::wstring(kTemporaryPrefix) + std::to_wstring(GetCurrentProcessId()) + L"-";
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = path.parent_path() / (prefix + std::to_wstring(random() % 1000000));
    const HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, flags, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// A temporary file beside the file it is to replace, deleted when it goes unless it was moved
// over that file: also when a failure stops the replacement or producing the content throws.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& beside)
      : file_(CreateTemporaryBeside(beside, path_)) {
    if (!file_.valid()) path_.clear();  // names no file of ours
  }
  ~TemporaryFile() {
    file_.Close();
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool valid() const { return file_.valid(); }
  HANDLE handle() const { return file_.get(); }
  // Flushes and closes the file and moves it over `path`; false, with the error in
  // GetLastError, on failure.
  bool MoveOver(const std::filesystem::path& path) {
    if (!FlushFileBuffers(file_.get()) || !file_.Close()) return false;
    if (!MoveFileExW(path_.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return false;
    }
    path_.clear();
    return true;
  }

 private:
  std::filesystem::path path_;
  OwnedHandle file_;
};

}  // namespace

void RemoveLeftTemporariesIn(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error);
       !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const auto writer = TemporaryFileWriter(entry->path().filename().wstring());
    if (writer && !ProcessRuns(*writer)) DeleteFileW(entry->path().c_str());
  }
}

// A failed WriteFile returns its error; no signal comes first.
void IgnoreFailedWriteSignals() {}

Failure FileFailure(int error, const std::filesystem::path& path) {
  // A folder where a file is wanted is refused as access to it; DOS names that apart.
  if (static_cast<DWORD>(error) == ERROR_ACCESS_DENIED && IsFolder(path)) {
    return Failure::kPathFileAccessError;
  }
  for (const auto& entry : kErrorFailures) {
    if (entry.error == static_cast<DWORD>(error)) return entry.failure;
  }
  return Failure::kDeviceIoError;
}

HostFiles::HostFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

// The file system finds a name whatever the case of its letters.
std::filesystem::path HostFiles::HostPath(const Text& name) const {
  std::wstring host;
  for (const unsigned char byte : name) host += static_cast<wchar_t>(Cp437ToUnicode(byte));
  return folder_ / std::filesystem::path(host);
}

bool HostFiles::Exists(const Text& name) const {
  return AttributesOf(HostPath(name)) != INVALID_FILE_ATTRIBUTES;
}

ByteBuffer HostFiles::Read(const Text& name, FileStamp* stamp) const {
  const auto path = HostPath(name);
  if (IsFolder(path)) Stop(FileFailure(ERROR_ACCESS_DENIED, path), name);
  const OwnedHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) Stop(FileFailure(static_cast<int>(GetLastError()), path), name);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) size.QuadPart = 0;
  BY_HANDLE_FILE_INFORMATION info{};
  if (stamp != nullptr && GetFileInformationByHandle(file.get(), &info)) *stamp = StampOf(info);
  return ReadToEnd(static_cast<size_t>(size.QuadPart), [&](char* into, size_t wanted) {
    DWORD got = 0;
    if (!ReadFile(file.get(), into, static_cast<DWORD>(std::min(wanted, kLargestRead)), &got,
                  nullptr)) {
      Stop(FileFailure(static_cast<int>(GetLastError()), path), name);
    }
    return static_cast<size_t>(got);
  });
}

std::optional<FileStamp> HostFiles::Stamp(const Text& name) const {
  const OwnedHandle file(CreateFileW(HostPath(name).c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file.valid() || !GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
  return StampOf(info);
}

bool HostFiles::Holds(const Text& name, std::string_view bytes) const {
  const auto path = HostPath(name);
  if (IsFolder(path)) Stop(FileFailure(ERROR_ACCESS_DENIED, path), name);
  const OwnedHandle file(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
    Stop(FileFailure(static_cast<int>(error), path), name);
  }
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size) && static_cast<size_t>(size.QuadPart) != bytes.size()) {
    return false;
  }
  return ReadsAs(bytes, [&](char* into, size_t wanted) {
    DWORD got = 0;
    if (!ReadFile(file.get(), into, static_cast<DWORD>(std::min(wanted, kLargestRead)), &got,
                  nullptr)) {
      Stop(FileFailure(static_cast<int>(GetLastError()), path), name);
    }
    return static_cast<size_t>(got);
  });
}

bool HostFiles::MayReplace(const Text& name) const {
  const auto path = ReplacedFile(HostPath(name));
  const DWORD attributes = AttributesOf(path);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) return false;
    // The file's access rights: opened for writing, and closed again unchanged.
    const OwnedHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.valid()) return false;
  }
  // The folder's: a temporary file made there, which goes again when it is closed.
  std::filesystem::path temporary;
  const OwnedHandle probe(CreateTemporaryBeside(path, temporary, FILE_FLAG_DELETE_ON_CLOSE));
  return probe.valid();
}

std::optional<FileLock> HostFiles::TryLock(const Text& name) const {
  const auto path = ReplacedFile(HostPath(name));
  if (AttributesOf(path) == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
    Stop(FileFailure(static_cast<int>(error), path), name);
  }
  if (IsFolder(path)) Stop(FileFailure(ERROR_ACCESS_DENIED, path), name);
  // The lock lies in the hidden companion lock file, which is never renamed nor deleted: a file
  // that a process holds open cannot be replaced by a rename on Windows, so the menu file itself
  // cannot carry the lock through a save.
  const auto lockFile = CompanionLockFile(path);
  OwnedHandle file(CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr));
  if (!file.valid()) Stop(FileFailure(static_cast<int>(GetLastError()), lockFile), name);
  OVERLAPPED at{};
  at.OffsetHigh = kLockedByteHigh;
  if (!LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    if (GetLastError() == ERROR_LOCK_VIOLATION) return std::nullopt;
    Stop(FileFailure(static_cast<int>(GetLastError()), lockFile), name);
  }
  return FileLock([locked = file.Release()] {
    OVERLAPPED lockedAt{};
    lockedAt.OffsetHigh = kLockedByteHigh;
    UnlockFileEx(locked, 0, 1, 0, &lockedAt);
    CloseHandle(locked);
  });
}

void HostFiles::Replace(const Text& name, std::string_view bytes) const {
  Replace(name, [bytes](const ByteSink& sink) { sink(bytes); });
}

void HostFiles::Replace(const Text& name, const FileContent& content) const {
  const auto path = ReplacedFile(HostPath(name));
  const auto fail = [&](DWORD error) { Stop(FileFailure(static_cast<int>(error), path), name); };
  const DWORD attributes = AttributesOf(path);
  // A read-only file is not replaced, as it may not be written; nor is a folder.
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    fail(ERROR_ACCESS_DENIED);
  }
  TemporaryFile temporary(path);
  if (!temporary.valid()) fail(GetLastError());
  DWORD error = ERROR_SUCCESS;
  content([&temporary, &error](std::string_view chunk) {
    if (error == ERROR_SUCCESS && !WriteAll(temporary.handle(), chunk)) error = GetLastError();
  });
  if (error == ERROR_SUCCESS && !temporary.MoveOver(path)) error = GetLastError();
  if (error != ERROR_SUCCESS) fail(error);
}

void HostFiles::Delete(const Text& name) const noexcept {
  try {
    DeleteFileW(HostPath(name).c_str());
  } catch (...) {
    // A name the host cannot even form is a file that is not there.
  }
}

}  // namespace veltro::platform
