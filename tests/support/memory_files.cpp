#include "support/memory_files.h"

#include <algorithm>
#include <stdexcept>

#include "platform/stop.h"

namespace veltro::testing {

MemoryFiles::Folder::const_iterator MemoryFiles::Find(const Text& name) const {
  // The exact name must win, since the scan returns the first match in map order, which could be
  // another spelling.
  if (const auto exact = files_.find(name); exact != files_.end()) return exact;
  return std::find_if(files_.begin(), files_.end(),
                      [&name](const auto& entry) { return EqualsIgnoringCase(entry.first, name); });
}

bool MemoryFiles::Exists(const Text& name) const {
  return Find(name) != files_.end();
}

platform::ByteBuffer MemoryFiles::Read(const Text& name, platform::FileStamp* stamp) const {
  const auto file = Find(name);
  if (file == files_.end()) platform::Stop(platform::Failure::kFileNotFound, name);
  // The optional holds a value here, because Find has just found the same name.
  if (stamp != nullptr) *stamp = *Stamp(name);
  return platform::ByteBuffer(file->second.bytes);
}

std::optional<platform::FileStamp> MemoryFiles::Stamp(const Text& name) const {
  const auto file = Find(name);
  if (file == files_.end()) return std::nullopt;
  return platform::FileStamp{.file = file->second.identity,
                             .size = file->second.bytes.size(),
                             .modified = file->second.modified};
}

bool MemoryFiles::MayReplace(const Text& name) const {
  const auto file = Find(name);
  return file == files_.end() || readOnly_.count(file->first) == 0;
}

void MemoryFiles::MakeReadOnly(const Text& name) const {
  const auto file = Find(name);
  if (file != files_.end()) readOnly_.insert(file->first);
}

bool MemoryFiles::Holds(const Text& name, std::string_view bytes) const {
  const auto file = Find(name);
  return file != files_.end() && file->second.bytes == bytes;
}

std::optional<platform::FileLock> MemoryFiles::TryLock(const Text& name) const {
  const auto file = Find(name);
  if (file == files_.end()) return std::nullopt;
  if (locksHoldNothing_) return platform::FileLock([] {});
  const Text key = file->first;
  if (!locked_.insert(key).second) return std::nullopt;
  return platform::FileLock([this, key] { locked_.erase(key); });
}

void MemoryFiles::Replace(const Text& name, std::string_view bytes) const {
  const auto found = Find(name);
  const Text key = found == files_.end() ? name : found->first;
  ++writes_;
  // Overwriting keeps the first spelling but takes a new identity. If writes_ was 4, both identity
  // and time become 5.
  files_[key] = File{std::string(bytes), writes_, static_cast<std::int64_t>(writes_)};
}

void MemoryFiles::RewriteInPlace(const Text& name, std::string_view bytes) const {
  const auto found = Find(name);
  if (found == files_.end()) platform::Stop(platform::Failure::kFileNotFound, name);
  File& file = files_.at(found->first);
  file.bytes = bytes;
  // Only the time advances; identity stays, so the stamp still names the same file.
  file.modified = static_cast<std::int64_t>(++writes_);
}

void MemoryFiles::RewriteKeepingStamp(const Text& name, std::string_view bytes) const {
  const auto found = Find(name);
  if (found == files_.end()) platform::Stop(platform::Failure::kFileNotFound, name);
  File& file = files_.at(found->first);
  if (bytes.size() != file.bytes.size()) throw std::invalid_argument("not a same-size rewrite");
  file.bytes = bytes;
}

void MemoryFiles::Replace(const Text& name, const platform::FileContent& content) const {
  std::string bytes;
  content([&bytes](std::string_view chunk) { bytes += chunk; });
  // The chunks are gathered first, so content that throws leaves the old file untouched.
  Replace(name, bytes);
}

void MemoryFiles::Delete(const Text& name) const noexcept {
  if (const auto file = Find(name); file != files_.end()) files_.erase(file);
}

std::optional<std::filesystem::path> MemoryFiles::OnHost(const Text&) const {
  return std::nullopt;
}

std::vector<Text> MemoryFiles::Names() const {
  std::vector<Text> names;
  for (const auto& entry : files_) names.push_back(entry.first);
  return names;
}

}  // namespace veltro::testing
