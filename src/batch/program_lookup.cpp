#include "batch/program_lookup.h"

#include <unistd.h>

#include <array>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "batch/batch_parse.h"
#include "batch/batch_text.h"
#include "batch/child_process.h"
#include "batch/dos_path.h"
#include "platform/cp437.h"

namespace veltro::batch {
namespace {

using Kind = Program::Kind;
using Where = BatchLookup::Where;

constexpr std::array<std::string_view, 4> kImplicitExtensions = {".COM", ".EXE", ".BAT", ""};
constexpr char kPathSeparator = ';';

// The dot stays in the result: START.BAT gives ".BAT", a name without a dot gives an empty text.
Text ExtensionOf(const Text& name) {
  const size_t dot = name.rfind('.');
  return dot == Text::npos ? Text{} : name.substr(dot);
}

// A name such as PROG.EXE: a dot with a name in front of it and an extension behind it.
bool HasExtension(const Text& name) {
  // Neither ".profile" nor "PROG." passes.
  const size_t dot = name.rfind('.');
  return dot != Text::npos && dot > 0 && dot + 1 < name.size();
}

// A name that only DOS spells: a file name with an extension, or one with CP437 letters.
bool IsDosFileName(const Text& name) {
  return HasExtension(Text(LastName(name))) || HasCp437Letter(name);
}

bool NamesDosPath(const Text& name) {
  return name.find('\\') != Text::npos || (name.size() >= 2 && name[1] == ':');
}

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::optional<Program> FindOnDrive(const DriveMap& drives, const Text& name,
                                   const BatchFolder& batchFolder) {
  const Text last(LastName(name));
  if (last.empty()) return std::nullopt;
  const bool hasExtension = last.find('.') != Text::npos;
  for (const std::string_view extension : kImplicitExtensions) {
    if (hasExtension && !extension.empty()) continue;
    const Text candidate = name + Text(extension);
    if (EndsWithIgnoringCase(candidate, kBatchExtension)) {
      const BatchLookup batch = LookUpBatch(batchFolder, drives, candidate);
      if (batch.where == Where::kPrivateFolder) return Program{Kind::kBatch, batch.host};
      if (batch.where == Where::kNowhere) continue;
    }
    const ResolvedPath found = ResolveDosPath(drives, candidate);
    if (found.status != ResolvedPath::Status::kFound || !IsRegularFile(found.host)) continue;
    const Text foundName = platform::Utf8ToCp437(found.host.filename().string());
    const bool isBatch = EqualsIgnoringCase(ExtensionOf(foundName), kBatchExtension);
    return Program{isBatch ? Kind::kBatch : Kind::kProgram, found.host};
  }
  return std::nullopt;
}

bool OnSearchPath(const Text& name) {
  return !ProgramFile(ToHostText(name)).empty();
}

// The folders of the DOS PATH, as written.
std::vector<std::string_view> PathFolders(std::string_view dosPath) {
  std::vector<std::string_view> folders;
  for (;;) {
    const size_t separator = dosPath.find(kPathSeparator);
    const std::string_view folder = TrimBoth(dosPath.substr(0, separator));
    if (!folder.empty() && folder.find('/') == std::string_view::npos) folders.push_back(folder);
    if (separator == std::string_view::npos) return folders;
    dosPath.remove_prefix(separator + 1);
  }
}

std::optional<Program> FindOnDosPath(const DriveMap& drives, const Text& name, const Text& dosPath,
                                     const BatchFolder& batchFolder) {
  for (const std::string_view folder : PathFolders(dosPath)) {
    Text candidate(folder);
    if (candidate.back() != '\\') candidate += '\\';
    if (const auto found = FindOnDrive(drives, candidate + name, batchFolder)) return found;
  }
  return std::nullopt;
}

bool IsExecutableFile(const std::filesystem::path& path) {
  return IsRegularFile(path) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

Program FindDosProgram(const DriveMap& drives, const Text& name, const Text& dosPath,
                       const std::filesystem::path& veltroBinary, const BatchFolder& batchFolder) {
  // A batch file runs only as LookUpBatch finds it and as a batch, its owner checked; as a
  // program of the host it would run in the shell.
  const bool batchName = EndsWithIgnoringCase(name, kBatchExtension);
  if (name.find('/') != Text::npos) {
    if (batchName) return {Kind::kMissing, {}};
    const std::filesystem::path host = drives.CurrentFolder() / ToHostText(name);
    if (IsExecutableFile(host)) return {Kind::kHost, host};
    return {Kind::kMissing, {}};
  }
  if (const auto found = FindOnDrive(drives, name, batchFolder)) return *found;
  if (NamesDosPath(name)) return {Kind::kMissing, {}};
  if (const auto found = FindOnDosPath(drives, name, dosPath, batchFolder)) return *found;
  if (NamesVeltro(name)) return {Kind::kProgram, veltroBinary};
  if (batchName) return {Kind::kMissing, {}};
  const std::string host = ProgramFile(ToHostText(name));
  if (!host.empty()) return {Kind::kHost, host};
  return {Kind::kMissing, {}};
}

Program FindProgram(const DriveMap& drives, const Text& name,
                    const std::filesystem::path& veltroBinary, const BatchFolder& batchFolder) {
  // A slash marks a host path, which skips every DOS rule and goes to the shell.
  if (name.find('/') == Text::npos) {
    if (const auto found = FindOnDrive(drives, name, batchFolder)) return *found;
    if (NamesVeltro(name)) return {Kind::kProgram, veltroBinary};
    if (NamesDosPath(name)) return {Kind::kMissing, {}};
    // GAME.EXE found nowhere is missing, while a dotted host command on the PATH, or a plain word
    // such as ls, reaches the shell.
    if (IsDosFileName(name) && !OnSearchPath(name)) return {Kind::kMissing, {}};
  }
  return {Kind::kShell, {}};
}

}  // namespace veltro::batch
