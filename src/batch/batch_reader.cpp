#include "batch/batch_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "batch/batch_text.h"
#include "batch/planted_batch.h"
#include "platform/posix/file_descriptor.h"

namespace veltro::batch {
namespace {

constexpr char kEndOfFile = 26;
constexpr size_t kReadSize = 65536;

// The whole of the open file `fd`; nothing when a read fails.
std::optional<std::string> ReadAll(int fd) {
  std::string bytes;
  std::array<char, kReadSize> buffer{};
  for (;;) {
    const ssize_t count = read(fd, buffer.data(), buffer.size());
    if (count == 0) return bytes;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    bytes.append(buffer.data(), static_cast<size_t>(count));
  }
}

}  // namespace

// The owner is that of the file opened, the one whose bytes are read, so that a file put in the
// name's place after a check cannot slip through.
BatchFileBytes ReadBatchFile(const std::filesystem::path& file) {
  const platform::FileDescriptor fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat opened {};
  if (!fd.valid() || fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return {};
  std::error_code error;
  const auto folders = FoldersHolding(std::filesystem::absolute(file, error), opened.st_uid);
  if (error || !folders) return {};
  if (MayBePlanted(opened.st_uid, *folders, geteuid())) return {std::nullopt, true};
  auto bytes = ReadAll(fd.get());
  if (!bytes) return {};
  bytes->resize(std::min(bytes->find(kEndOfFile), bytes->size()));
  return {std::move(bytes), false};
}

std::optional<BatchFile::Stamp> BatchFile::StampOf(const std::filesystem::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return Stamp{status.st_dev,         status.st_ino,          status.st_size,
               status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_ctim.tv_sec,
               status.st_ctim.tv_nsec};
}

const std::string* BatchFile::Bytes() {
  if (inMemory_) return &bytes_;
  const auto stamp = StampOf(path_);
  if (!stamp) return nullptr;
  if (stamp == stamp_) return &bytes_;
  auto read = ReadBatchFile(path_);
  planted_ = read.planted;
  if (!read.bytes) return nullptr;
  bytes_ = std::move(*read.bytes);
  stamp_ = stamp;
  return &bytes_;
}

std::optional<Text> NextLine(std::string_view bytes, size_t& offset) {
  if (offset >= bytes.size()) return std::nullopt;
  const size_t end = std::min(bytes.find('\n', offset), bytes.size());
  Text line(bytes.substr(offset, end - offset));
  // For a last line without LF this is one past the size, which the test above takes as the end.
  offset = end + 1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string_view> LabelOf(std::string_view line) {
  line = TrimFront(line);
  if (line.empty() || line.front() != ':') return std::nullopt;
  return SplitWord(line.substr(1)).word;
}

std::optional<size_t> FindLabel(std::string_view bytes, std::string_view label) {
  size_t offset = 0;
  while (const auto line = NextLine(bytes, offset)) {
    const auto name = LabelOf(*line);
    // NextLine has already moved past the label line; of two equal labels the first wins.
    if (name && EqualsIgnoringCase(*name, label)) return offset;
  }
  return std::nullopt;
}

}  // namespace veltro::batch
