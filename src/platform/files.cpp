#include "platform/files.h"

#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/host_files.h"

namespace veltro::platform {
namespace {

// The first buffer for a file of unknown size.
constexpr size_t kReadChunk = 65536;

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    release_ = std::exchange(other.release_, nullptr);
  }
  return *this;
}

FileLock::~FileLock() {
  Release();
}

void FileLock::Release() noexcept {
  // release_ is emptied before the call, so the lock is given back once.
  if (release_) std::exchange(release_, nullptr)();
}

ByteBuffer ReadToEnd(size_t size, const ReadSome& readSome) {
  // One byte more than the size, so that the read that finds the end needs no larger buffer.
  ByteBuffer bytes(size > 0 ? size + 1 : kReadChunk);
  size_t filled = 0;
  for (;;) {
    // A full buffer must grow first: a read of zero bytes would return 0 and look like the end.
    // For a size of 100 the buffer has 101 bytes, so the read after the hundredth byte still has
    // room.
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const size_t got = readSome(bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

bool ReadsAs(std::string_view bytes, const ReadSome& readSome) {
  std::vector<char> piece(kComparedPiece);
  for (;;) {
    const size_t got = readSome(piece.data(), piece.size());
    if (got == 0) return bytes.empty();
    if (got > bytes.size() || bytes.substr(0, got) != std::string_view(piece.data(), got)) {
      return false;
    }
    bytes.remove_prefix(got);
  }
}

std::filesystem::path ReplacedFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const auto target = std::filesystem::canonical(path, error);
  // A link whose target cannot be resolved, such as a dangling one, gives the path itself.
  return error ? path : target;
}

std::filesystem::path CompanionLockFile(const std::filesystem::path& path) {
  std::filesystem::path lockFile = path;
  lockFile += ".lock";
  return lockFile;
}

void HostFiles::RemoveLeftTemporaries(const Text& name) const {
  const auto path = HostPath(name);
  const auto folder = path.parent_path();
  const auto linkedFolder = ReplacedFile(path).parent_path();
  RemoveLeftTemporariesIn(folder);
  if (linkedFolder != folder) RemoveLeftTemporariesIn(linkedFolder);
}

std::string CrLfLines(const std::vector<Text>& lines) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace veltro::platform
