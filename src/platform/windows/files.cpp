#include "platform/files.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <random>

#include "platform/cp437.h"
#include "platform/stop.h"

namespace veltro::platform {
namespace {

struct ErrorReport {
  DWORD error;
  const char* report;
};

constexpr std::array kErrorReports = {
    ErrorReport{ERROR_FILE_NOT_FOUND, "File not found"},
    ErrorReport{ERROR_PATH_NOT_FOUND, "Path not found"},
    ErrorReport{ERROR_INVALID_DRIVE, "Path not found"},
    ErrorReport{ERROR_DIRECTORY, "Path not found"},
    ErrorReport{ERROR_ACCESS_DENIED, "Permission denied"},
    ErrorReport{ERROR_WRITE_PROTECT, "Permission denied"},
    ErrorReport{ERROR_SHARING_VIOLATION, "Permission denied"},
    ErrorReport{ERROR_LOCK_VIOLATION, "Permission denied"},
    ErrorReport{ERROR_DISK_FULL, "Disk full"},
    ErrorReport{ERROR_HANDLE_DISK_FULL, "Disk full"},
    ErrorReport{ERROR_TOO_MANY_OPEN_FILES, "Too many files"},
    ErrorReport{ERROR_INVALID_NAME, "Bad file name"},
    ErrorReport{ERROR_BAD_PATHNAME, "Bad file name"},
    ErrorReport{ERROR_FILENAME_EXCED_RANGE, "Bad file name"},
};

// The attributes of a file or folder, or nothing when there is none of that name.
DWORD AttributesOf(const std::filesystem::path& path) {
  return GetFileAttributesW(path.c_str());
}

bool IsFolder(const std::filesystem::path& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Closes a handle when it goes.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool Close() {
    const bool closed = !valid() || CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// The file a replacement writes: the one a symbolic link points to, else the path itself.
std::filesystem::path ReplacedFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const auto target = std::filesystem::canonical(path, error);
  return error ? path : target;
}

// A new, empty temporary file beside `path`, under a short name of its own, so that a name near
// the length limit still has room for its temporary.
HANDLE CreateTemporaryBeside(const std::filesystem::path& path, std::filesystem::path& temporary) {
  constexpr int kAttempts = 100;
  std::random_device random;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = path.parent_path() / (L".veltro-" + std::to_wstring(random() % 1000000));
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

std::string FileErrorReport(int error, const std::filesystem::path& path) {
  // A folder where a file is wanted is refused as access to it; DOS names that apart.
  if (static_cast<DWORD>(error) == ERROR_ACCESS_DENIED && IsFolder(path)) {
    return "Path/File access error";
  }
  for (const auto& entry : kErrorReports) {
    if (entry.error == static_cast<DWORD>(error)) return entry.report;
  }
  return "Device I/O error";
}

Files::Files(std::filesystem::path folder) : folder_(std::move(folder)) {}

// The file system finds a name whatever the case of its letters.
std::filesystem::path Files::HostPath(const Text& name) const {
  std::wstring host;
  for (const unsigned char byte : name) host += static_cast<wchar_t>(Cp437ToUnicode(byte));
  return folder_ / std::filesystem::path(host);
}

bool Files::Exists(const Text& name) const {
  return AttributesOf(HostPath(name)) != INVALID_FILE_ATTRIBUTES;
}

std::string Files::Read(const Text& name) const {
  const auto path = HostPath(name);
  if (IsFolder(path)) Stop(FileErrorReport(ERROR_ACCESS_DENIED, path), name);
  Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) Stop(FileErrorReport(static_cast<int>(GetLastError()), path), name);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
      Stop(FileErrorReport(static_cast<int>(GetLastError()), path), name);
    }
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

void Files::Replace(const Text& name, std::string_view bytes) const {
  const auto path = ReplacedFile(HostPath(name));
  const auto fail = [&](DWORD error) {
    Stop(FileErrorReport(static_cast<int>(error), path), name);
  };
  const DWORD attributes = AttributesOf(path);
  // A read-only file is not replaced, as it may not be written; nor is a folder.
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    fail(ERROR_ACCESS_DENIED);
  }
  std::filesystem::path temporary;
  Handle file(CreateTemporaryBeside(path, temporary));
  if (!file.valid()) fail(GetLastError());

  bool written = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
  DWORD error = written ? ERROR_SUCCESS : GetLastError();
  if (!file.Close() && written) {
    written = false;
    error = GetLastError();
  }
  if (written && !MoveFileExW(temporary.c_str(), path.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    written = false;
    error = GetLastError();
  }
  if (!written) {
    DeleteFileW(temporary.c_str());
    fail(error);
  }
}

void Files::Delete(const Text& name) const noexcept {
  try {
    DeleteFileW(HostPath(name).c_str());
  } catch (...) {
    // A name the host cannot even form is a file that is not there.
  }
}

}  // namespace veltro::platform
