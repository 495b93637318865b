#include "batch/dos_path.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "batch/batch_text.h"
#include "platform/cp437.h"

#include "platform/files.h"

namespace veltro::batch {
namespace {

using Status = ResolvedPath::Status;

constexpr std::string_view kNullDevice = "NUL";
constexpr std::string_view kWildcards = "*?";

// The entry of `folder` named `name` in either case, or nothing.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& folder,
                                               const Text& name) {
  const std::filesystem::path host = platform::HostFiles(folder).HostPath(name);
  std::error_code error;
  if (!std::filesystem::exists(host, error)) return std::nullopt;
  // Just the name is returned, in the host's spelling, because the caller appends it to a path
  // relative to the drive.
  return host.filename();
}

// Matches a "*" and "?" pattern against a name in either case, backtracking to the last "*".
bool MatchesWildcards(std::string_view pattern, std::string_view name) {
  size_t p = 0;
  size_t n = 0;
  // Remembering one "*" is enough: once a later one is reached, giving an earlier one more
  // characters cannot help.
  std::optional<size_t> star;
  size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starName = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || EqualsIgnoringCase(pattern.substr(p, 1), name.substr(n, 1)))) {
      ++p;
      ++n;
    } else if (star) {
      // The last "*" takes one more character and the rest of the pattern is tried again. "*.TXT"
      // against "A.B.TXT" does this three times, until the "*" covers "A.B".
      p = *star + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up here, so what is left of the pattern may hold nothing but "*"; "A?" does
  // not match "A".
  return p == pattern.size();
}

bool IsFolder(const ResolvedPath& found) {
  std::error_code error;
  // The status is tested first because the host path is filled in only for a path that was found.
  return found.status == Status::kFound && std::filesystem::is_directory(found.host, error);
}

}  // namespace

ResolvedPath ResolveDosPath(const DriveMap& drives, const Text& dosPath) {
  ResolvedPath resolved;
  Text rest = dosPath;
  resolved.drive = drives.currentDrive();
  if (rest.size() >= 2 && rest[1] == ':') {
    const auto letter = DriveMap::DriveLetter(rest[0]);
    if (!letter || !drives.Holds(*letter)) return {Status::kInvalidDrive, 0, {}, {}};
    resolved.drive = *letter;
    rest.erase(0, 2);
  }
  if (rest.empty() || rest.find('/') != Text::npos) return resolved;

  const std::filesystem::path& root = drives.Root(resolved.drive);
  std::filesystem::path directory;
  if (rest.front() != '\\') directory = drives.Directory(resolved.drive);
  size_t start = 0;
  while (start <= rest.size()) {
    const size_t end = std::min(rest.find('\\', start), rest.size());
    const Text name = rest.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      // The root is its own parent, as on DOS: "cd .." there stays.
      directory = directory.parent_path();
      continue;
    }
    const auto entry = FindEntry(root / directory, name);
    if (!entry) return resolved;
    directory /= *entry;
  }
  resolved.status = Status::kFound;
  resolved.relative = directory;
  resolved.host = root / directory;
  return resolved;
}

std::string_view LastName(std::string_view path) {
  const size_t separator = path.find_last_of("\\:");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view FolderPart(std::string_view path) {
  // For "C:X.TXT" this is 7 - 5 = 2 characters, "C:". The separator stays with the folder part, so
  // putting the two parts together gives the path back.
  return path.substr(0, path.size() - LastName(path).size());
}

ResolvedPath ResolveFolderOf(const DriveMap& drives, std::string_view name) {
  // "." names the folder itself, so that "", "\\" and "C:" name the current directory, the
  // root and drive C:'s current directory.
  return ResolveDosPath(drives, Text(FolderPart(name)) + ".");
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  if (MatchesWildcards(pattern, name)) return true;
  // "P.*" fails against "P" for want of a dot, so the pattern is tried again as "P". The test for
  // a dot in the name keeps "A.B.*" from matching "A.B" this way.
  const bool anyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
  return anyExtension && name.find('.') == std::string_view::npos &&
         MatchesWildcards(pattern.substr(0, pattern.size() - 2), name);
}

bool HasWildcards(std::string_view name) {
  // A "*" in a folder part does not count: "G*\X.TXT" is looked up as it is written.
  return LastName(name).find_first_of(kWildcards) != std::string_view::npos;
}

std::vector<std::filesystem::path> FilesMatching(const DriveMap& drives, const Text& pattern) {
  const Text last(LastName(pattern));
  const ResolvedPath where = ResolveFolderOf(drives, pattern);
  std::vector<std::filesystem::path> files;
  if (!IsFolder(where)) return files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(where.host, error)) {
    // Names are compared in code page 437, where each character is one byte, so that "?" stands
    // for one character and not for one byte of UTF-8.
    if (entry.is_regular_file(error) &&
        MatchesDosPattern(last, platform::Utf8ToCp437(entry.path().filename().string()))) {
      files.push_back(entry.path());
    }
  }
  // The directory iterator promises no order, so sorting gives "for" and "del" a predictable one.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return UpperCaseAscii(a.filename().string()) < UpperCaseAscii(b.filename().string());
  });
  return files;
}

std::vector<std::filesystem::path> NamedFiles(const DriveMap& drives, const Text& name) {
  if (HasWildcards(name)) return FilesMatching(drives, name);
  const ResolvedPath found = ResolveDosPath(drives, name);
  if (found.status != Status::kFound || IsFolder(found)) return {};
  return {found.host};
}

std::vector<Text> MatchingNames(const DriveMap& drives, const Text& pattern) {
  const Text folder(FolderPart(pattern));
  std::vector<Text> names;
  for (const auto& file : FilesMatching(drives, pattern)) {
    names.push_back(folder + platform::Utf8ToCp437(file.filename().string()));
  }
  return names;
}

bool IsHostFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool IsNullDevice(std::string_view name) {
  return EqualsIgnoringCase(LastName(name), kNullDevice);
}

bool DosNameExists(const DriveMap& drives, const Text& name) {
  if (IsNullDevice(name)) {
    return IsFolder(ResolveFolderOf(drives, name));
  }
  if (!HasWildcards(name)) return ResolveDosPath(drives, name).status == Status::kFound;
  return !FilesMatching(drives, name).empty();
}

}  // namespace veltro::batch
