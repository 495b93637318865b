#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "batch/batch_output.h"
#include "batch/builtins.h"
#include "batch/console.h"
#include "batch/dos_path.h"
#include "batch/program_run.h"

namespace veltro::batch {
namespace {

void Delete(BatchFrame& frame, const Text& name) {
  const auto files = NamedFiles(frame.session.drives, name);
  if (files.empty()) return Say(frame, DosMessage::kFileNotFound);
  for (const auto& file : files) {
    std::error_code error;
    if (!std::filesystem::remove(file, error)) Say(frame, DosMessage::kAccessDenied);
  }
}

// The bytes of the file `name`, told when there is none.
std::string FileBytes(BatchFrame& frame, const Text& name) {
  const ResolvedPath found = ResolveDosPath(frame.session.drives, name);
  if (found.status != ResolvedPath::Status::kFound) {
    Say(frame, DosMessage::kFileNotFound);
    return {};
  }
  std::ifstream in(found.host, std::ios::binary);
  if (!in || IsHostFolder(found.host)) {
    Say(frame, DosMessage::kAccessDenied);
    return {};
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ShowDirectory(BatchFrame& frame, char drive) {
  Say(frame, frame.session.drives.CurrentPath(drive));
}

}  // namespace

void RunBuiltIn(BatchFrame& frame, const ChangeDirectoryForm& form) {
  auto& drives = frame.session.drives;
  const Text path = Unquote(form.path);
  if (path.empty()) return ShowDirectory(frame, drives.currentDrive());
  const ResolvedPath found = ResolveDosPath(drives, path);
  if (found.status == ResolvedPath::Status::kInvalidDrive) {
    return Say(frame, DosMessage::kInvalidDrive);
  }
  if (path.size() == 2 && path[1] == ':') return ShowDirectory(frame, found.drive);
  if (found.status != ResolvedPath::Status::kFound || !IsHostFolder(found.host)) {
    return Say(frame, DosMessage::kInvalidDirectory);
  }
  drives.SetDirectory(found.drive, found.relative);
}

void RunBuiltIn(BatchFrame& frame, const DeleteForm& form) {
  if (form.names.empty()) return Say(frame, DosMessage::kParameterMissing);
  for (const std::string_view name : form.names) Delete(frame, Unquote(name));
}

void RunBuiltIn(BatchFrame& frame, const TypeForm& form) {
  if (form.names.empty()) return Say(frame, DosMessage::kParameterMissing);
  std::string bytes;
  for (const std::string_view name : form.names) bytes += FileBytes(frame, Unquote(name));
  const EchoParts& parts = form.output;
  switch (parts.output) {
    case EchoParts::Output::kConsole:
      frame.session.out << bytes;
      return;
    case EchoParts::Output::kFile:
    case EchoParts::Output::kAppend:
      if (parts.target.empty()) return Say(frame, DosMessage::kSyntaxError);
      return WriteToRedirection(frame, parts, bytes);
    case EchoParts::Output::kPipe:
      if (parts.target.empty()) return Say(frame, DosMessage::kSyntaxError);
      return RunPipeTarget(frame, parts.target, bytes);
  }
}

}  // namespace veltro::batch
