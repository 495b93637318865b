#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "batch/batch_output.h"
#include "batch/builtins.h"
#include "batch/console.h"
#include "batch/dos_path.h"
#include "platform/cp437.h"
#include "platform/files.h"

namespace veltro::batch {
namespace {

using Status = ResolvedPath::Status;

constexpr char kEndOfText = 26;
// DOS right-aligns the count of files copied in nine places.
constexpr const char* kCountFormat = "%9zu";

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

Text DosNameOf(const std::filesystem::path& file) {
  return platform::Utf8ToCp437(file.filename().string());
}

// One part of a file name (before or after its dot) made after `pattern`: "?" takes the
// character of `name` at its place, "*" the rest of `name`, any other character stands.
Text ApplyPatternPart(std::string_view pattern, std::string_view name) {
  Text made;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '*') return made + Text(i < name.size() ? name.substr(i) : "");
    if (pattern[i] != '?') {
      made += pattern[i];
    } else if (i < name.size()) {
      made += name[i];
    }
  }
  return made;
}

// The name that the pattern `pattern` ("*.BAK", "A?C.*") makes of the file name `name`, as
// DOS's REN and COPY make it.
Text ApplyPattern(std::string_view pattern, std::string_view name) {
  const size_t patternDot = pattern.rfind('.');
  const size_t nameDot = name.rfind('.');
  const std::string_view nameBase = name.substr(0, nameDot);
  const std::string_view nameExtension =
      nameDot == std::string_view::npos ? std::string_view{} : name.substr(nameDot + 1);
  Text made = ApplyPatternPart(pattern.substr(0, patternDot), nameBase);
  if (patternDot == std::string_view::npos) return made;
  const Text extension = ApplyPatternPart(pattern.substr(patternDot + 1), nameExtension);
  return extension.empty() ? made : made + "." + extension;
}

// The bytes of `file`; as text (to its first end-of-text character) when `text`.
std::optional<std::string> ReadFile(const std::filesystem::path& file, bool text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  if (text) bytes.resize(std::min(bytes.find(kEndOfText), bytes.size()));
  return bytes;
}

bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  if (out) out << bytes;
  if (out) out.close();
  return static_cast<bool>(out);
}

void SayCopied(BatchFrame& frame, size_t count) {
  char number[16];
  std::snprintf(number, sizeof number, kCountFormat, count);
  Say(frame, Text(number) + Text(MessageText(DosMessage::kFilesCopied)));
}

// Where a copy goes: into a folder under the source's name, or to a file the name (or the
// pattern) of the destination makes.
struct Destination {
  std::filesystem::path folder;
  // Empty for a folder; else the last name, which may hold "*" and "?".
  Text name;
};

std::optional<Destination> FindDestination(const DriveMap& drives, const Text& name) {
  if (name.empty()) return Destination{drives.CurrentFolder(), {}};
  const ResolvedPath found = ResolveDosPath(drives, name);
  if (found.status == Status::kFound && IsHostFolder(found.host))
    return Destination{found.host, {}};
  const ResolvedPath where = ResolveFolderOf(drives, name);
  if (where.status != Status::kFound || !IsHostFolder(where.host)) return std::nullopt;
  return Destination{where.host, Text(LastName(name))};
}

std::filesystem::path TargetOf(const Destination& destination,
                               const std::filesystem::path& source) {
  const Text sourceName = DosNameOf(source);
  const Text name = destination.name.empty()         ? sourceName
                    : HasWildcards(destination.name) ? ApplyPattern(destination.name, sourceName)
                                                     : destination.name;
  return platform::HostFiles(destination.folder).HostPath(name);
}

// "copy A+B C": the sources, read as text (to their first end-of-text character), one after
// the other into one text file, which ends in an end-of-text character as DOS writes text. The
// destination may be the first source: "copy A+B A" appends B to A.
size_t Concatenate(BatchFrame& frame, const std::vector<std::filesystem::path>& sources,
                   const std::filesystem::path& target) {
  std::string bytes;
  for (size_t i = 0; i < sources.size(); ++i) {
    Say(frame, DosNameOf(sources[i]));
    if (i > 0 && SameFile(sources[i], target)) {
      Say(frame, DosMessage::kCopiedOntoItself);
      return 0;
    }
    const auto read = ReadFile(sources[i], true);
    if (!read) {
      Say(frame, DosMessage::kAccessDenied);
      return 0;
    }
    bytes += *read;
  }
  if (!WriteFile(target, bytes + kEndOfText)) {
    Say(frame, DosMessage::kAccessDenied);
    return 0;
  }
  return 1;
}

// Each source to its own file.
size_t CopyEach(BatchFrame& frame, const std::vector<std::filesystem::path>& sources,
                const Destination& destination, bool showNames) {
  size_t copied = 0;
  for (const auto& source : sources) {
    if (showNames) Say(frame, DosNameOf(source));
    const std::filesystem::path target = TargetOf(destination, source);
    if (SameFile(source, target)) {
      Say(frame, DosMessage::kCopiedOntoItself);
      continue;
    }
    const auto bytes = ReadFile(source, false);
    if (!bytes || !WriteFile(target, *bytes)) {
      Say(frame, DosMessage::kAccessDenied);
      continue;
    }
    ++copied;
  }
  return copied;
}

}  // namespace

void RunBuiltIn(BatchFrame& frame, const CopyForm& form) {
  const DriveMap& drives = frame.session.drives;
  if (form.sources.empty()) return Say(frame, DosMessage::kParameterMissing);
  std::vector<std::filesystem::path> sources;
  bool wildcards = false;
  for (const std::string_view source : form.sources) {
    const Text name = Unquote(source);
    wildcards = wildcards || HasWildcards(name);
    for (auto& file : NamedFiles(drives, name)) sources.push_back(std::move(file));
  }
  if (sources.empty()) {
    Say(frame, DosMessage::kFileNotFound);
    return SayCopied(frame, 0);
  }
  const auto destination = FindDestination(drives, Unquote(form.destination));
  if (!destination) {
    Say(frame, DosMessage::kPathNotFound);
    return SayCopied(frame, 0);
  }
  // Several sources into one named file are joined, as "copy *.TXT ALL.TXT" joins them.
  const bool join = form.sources.size() > 1 ||
                    (wildcards && !destination->name.empty() && !HasWildcards(destination->name));
  if (join)
    return SayCopied(frame, Concatenate(frame, sources, TargetOf(*destination, sources[0])));
  SayCopied(frame, CopyEach(frame, sources, *destination, wildcards));
}

void RunBuiltIn(BatchFrame& frame, const RenameForm& form) {
  if (form.from.empty() || form.to.empty()) return Say(frame, DosMessage::kParameterMissing);
  const Text to = Unquote(form.to);
  // The new name is a last name: REN moves nothing to another folder.
  if (LastName(to).size() != to.size()) return Say(frame, DosMessage::kInvalidParameter);
  const auto files = NamedFiles(frame.session.drives, Unquote(form.from));
  bool failed = files.empty();
  for (const auto& file : files) {
    const std::filesystem::path target =
        platform::HostFiles(file.parent_path()).HostPath(ApplyPattern(to, DosNameOf(file)));
    std::error_code error;
    if (std::filesystem::exists(target, error) && !SameFile(file, target)) {
      failed = true;
      continue;
    }
    std::filesystem::rename(file, target, error);
    failed = failed || static_cast<bool>(error);
  }
  if (failed) Say(frame, DosMessage::kDuplicateOrNotFound);
}

}  // namespace veltro::batch
