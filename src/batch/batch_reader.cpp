/*
 * Finds lines and labels in a batch's bytes by offset. The caller keeps the offset, not a view, so
 * it outlives a reload of changed bytes, though it may then fall inside a line.
 */
#include "batch/batch_reader.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "batch/batch_text.h"

namespace veltro::batch {
namespace {

constexpr char kEndOfFile = 26;

}  // namespace

std::optional<std::string> ReadBatchFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  // Without that character, find gives npos and substr takes everything.
  return bytes.substr(0, bytes.find(kEndOfFile));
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
  // Taken before the read: a change during the read leaves the older stamp, so the next call reads
  // again.
  const auto stamp = StampOf(path_);
  if (!stamp) return nullptr;
  // stamp_ is empty until a read succeeds, so the first call cannot match.
  if (stamp == stamp_) return &bytes_;
  auto bytes = ReadBatchFile(path_);
  if (!bytes) return nullptr;
  // Views into the old bytes end here, even when the new text is the same.
  bytes_ = std::move(*bytes);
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
