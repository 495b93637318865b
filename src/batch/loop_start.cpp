#include "batch/loop_start.h"

#include <system_error>

#include "batch/batch_text.h"
#include "batch/dos_path.h"
#include "batch/program_lookup.h"
#include "launcher/batch_files.h"
#include "platform/cp437.h"

namespace veltro::batch {
namespace {

constexpr std::string_view kBlanks = " \t";
// What only a DOS path holds: a drive's colon, a backslash between folders.
constexpr std::string_view kDosPathMarks = ":\\";

// The regular file at the host path `name`, or in its folder under the same name in another
// case of the letters a-z. A DOS path ("C:\MENUS\START.BAT") is none.
std::optional<std::filesystem::path> FindHostFile(const std::string& name) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(name, error);
  if (error || !path.has_filename()) return std::nullopt;
  if (std::filesystem::is_regular_file(path, error)) return path;
  if (path.filename().string().find_first_of(kDosPathMarks) != std::string::npos) {
    return std::nullopt;
  }
  DriveMap folder;
  folder.Map('C', path.parent_path());
  const ResolvedPath found =
      ResolveDosPath(folder, platform::Utf8ToCp437(path.filename().string()));
  if (found.status != ResolvedPath::Status::kFound ||
      !std::filesystem::is_regular_file(found.host, error)) {
    return std::nullopt;
  }
  return found.host;
}

}  // namespace

std::optional<LoopStart> FindBatchStart(const DriveMap& drives, const std::string& name,
                                        std::string& report) {
  if (const auto file = FindHostFile(name)) {
    return LoopStart{BatchFile(*file), file->parent_path()};
  }
  const auto program = FindProgram(drives, platform::Utf8ToCp437(name), {}, {});
  if (program.kind == Program::Kind::kBatch) return LoopStart{BatchFile(program.host), {}};
  report = "Batch file missing (" + name + ")";
  return std::nullopt;
}

std::optional<LoopStart> MenuLoopStart(const std::string& name, std::string& report) {
  const auto file = FindHostFile(name);
  if (!file) {
    report = "Menu file missing (" + name + ")";
    return std::nullopt;
  }
  const Text menuName = UpperCaseAscii(platform::Utf8ToCp437(file->stem().string()));
  if (menuName.empty() || menuName.find_first_of(kBlanks) != Text::npos) {
    report = "A menu's name is one word, without blanks: " + name;
    return std::nullopt;
  }
  return LoopStart{BatchFile(*file, platform::CrLfLines(launcher::LoopBatchLines(menuName))),
                   file->parent_path()};
}

}  // namespace veltro::batch
