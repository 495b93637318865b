#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text.h"

namespace veltro::batch {

// What reading a batch file gives: its bytes up to its end-of-file character (26), if it has
// one; nothing when it cannot be read, or when the file opened may have been put there by
// someone else (MayBePlanted), which `planted` then says.
struct BatchFileBytes {
  std::optional<std::string> bytes;
  bool planted = false;
};
BatchFileBytes ReadBatchFile(const std::filesystem::path& file);

// A batch file as it runs. Its bytes are read again only when the file changed (another file
// in its place, another size, another modification or change time), so that a long batch is
// read once, while a batch that is rewritten or deleted as it runs goes on, or ends, as on DOS.
class BatchFile {
 public:
  explicit BatchFile(std::filesystem::path path) : path_(std::move(path)) {}
  // A batch held in memory, known by `path`: its bytes never change.
  BatchFile(std::filesystem::path path, std::string bytes)
      : path_(std::move(path)), inMemory_(true), bytes_(std::move(bytes)) {}

  const std::filesystem::path& path() const { return path_; }
  // The bytes that the file holds now, as ReadBatchFile gives them; nothing when it cannot be
  // read or is not run.
  const std::string* Bytes();
  // Whether the last read found a file that may have been planted: it is not run.
  bool planted() const { return planted_; }

 private:
  struct Stamp {
    dev_t device;
    ino_t inode;
    off_t size;
    long modifiedSeconds;
    long modifiedNanoseconds;
    long changedSeconds;
    long changedNanoseconds;
    bool operator==(const Stamp&) const = default;
  };
  static std::optional<Stamp> StampOf(const std::filesystem::path& path);

  std::filesystem::path path_;
  bool inMemory_ = false;
  bool planted_ = false;
  std::optional<Stamp> stamp_;
  std::string bytes_;
};

// The line that starts at `offset`, without its CR LF (or lone LF); `offset` moves past it.
// Nothing when `offset` is at the end.
std::optional<Text> NextLine(std::string_view bytes, size_t& offset);

// Where the line after the label line ":label" starts (labels in either case); nothing when the
// batch has no such label.
std::optional<size_t> FindLabel(std::string_view bytes, std::string_view label);

// The label that a label line (":name ...") names; nothing for any other line.
std::optional<std::string_view> LabelOf(std::string_view line);

}  // namespace veltro::batch
