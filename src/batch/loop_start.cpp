#include "batch/loop_start.h"

#include <system_error>

#include "batch/batch_text.h"
#include "batch/dos_path.h"
#include "batch/program_lookup.h"
#include "launcher/batch_files.h"
#include "platform/cp437.h"
#include "platform/failure.h"
#include "store/menu_file.h"
#include "store/menu_file_lookup.h"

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

constexpr std::string_view kBatchExtension = ".bat";
// The files a miss of veltro-batch suggests: batch files and menu files.
constexpr std::string_view kStartExtensions[] = {kBatchExtension, store::kMenuFileExtension};

// "REPORT (NAME): ADVICE", or without the advice when there is none.
std::string Report(std::string_view report, const std::string& name, const std::string& advice) {
  return std::string(report) + " (" + name + ")" + (advice.empty() ? "" : ": " + advice);
}

// The folder's report of `name`, as veltro and veltro-menu give it.
std::string FolderReport(const std::string& name) {
  return Report(platform::FailureReport(platform::Failure::kPathFileAccessError), name,
                std::string(store::kFolderAdvice));
}

bool IsFolder(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_directory(name, error);
}

}  // namespace

std::optional<LoopStart> FindBatchStart(const DriveMap& drives, const std::string& name,
                                        std::string& report) {
  if (const auto file = FindHostFile(name)) {
    return LoopStart{BatchFile(*file), file->parent_path()};
  }
  const auto program = FindProgram(drives, platform::Utf8ToCp437(name), {}, {});
  if (program.kind == Program::Kind::kBatch) return LoopStart{BatchFile(program.host), {}};
  // A name that is no batch file may be a menu's, as veltro takes it: MAIN runs MAIN.mnu's loop.
  const platform::HostFiles here(".");
  const Text given = platform::Utf8ToCp437(name);
  const bool dosName = name.find_first_of(kDosPathMarks) != std::string::npos;
  if (!dosName && !EndsWithIgnoringCase(name, kBatchExtension)) {
    const store::MenuFileLookup menu = store::FindMenuFile(here, given);
    if (menu.kind == store::MenuFileKind::kFile) {
      return MenuLoopStart(platform::Cp437ToUtf8(menu.fileName), report);
    }
    if (menu.kind == store::MenuFileKind::kFolder) {
      report = FolderReport(platform::Cp437ToUtf8(menu.fileName));
      return std::nullopt;
    }
  }
  if (IsFolder(name)) {
    report = FolderReport(name);
    return std::nullopt;
  }
  report = Report(
      "Batch file missing", name,
      dosName ? std::string()
              : store::MissAdvice(here, given, kStartExtensions, store::PathsShown::kAsGiven));
  return std::nullopt;
}

std::optional<LoopStart> MenuLoopStart(const std::string& name, std::string& report) {
  const platform::HostFiles here(".");
  const store::MenuFileLookup menu = store::FindMenuFile(here, platform::Utf8ToCp437(name));
  if (menu.kind == store::MenuFileKind::kFolder) {
    report = FolderReport(platform::Cp437ToUtf8(menu.fileName));
    return std::nullopt;
  }
  std::error_code error;
  const std::optional<std::filesystem::path> file =
      menu.kind == store::MenuFileKind::kFile
          ? std::optional(std::filesystem::absolute(here.HostPath(menu.fileName), error))
          : std::nullopt;
  if (!file || error) {
    report = Report("Menu file missing", name,
                    store::MissAdvice(here, menu.fileName, store::kMenuExtensions,
                                      store::PathsShown::kAsGiven));
    return std::nullopt;
  }
  const Text menuName = UpperCaseAscii(platform::Utf8ToCp437(file->stem().string()));
  if (menuName.empty() || menuName.find_first_of(kBlanks) != Text::npos) {
    report = "A menu's name is one word, without blanks: " + name;
    return std::nullopt;
  }
  return LoopStart{BatchFile(*file, platform::CrLfLines(launcher::LoopBatchLines(menuName))),
                   file->parent_path(), true};
}

}  // namespace veltro::batch
