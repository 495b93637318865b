#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "batch/batch_console.h"
#include "batch/dos_commands.h"
#include "batch/dos_path.h"

namespace veltro::batch {
namespace {

constexpr std::string_view kFileNotFound = "File not found";
constexpr std::string_view kAccessDenied = "Access denied";
constexpr std::string_view kParameterMissing = "Required parameter missing";
constexpr std::string_view kClearTerminal = "\x1b[H\x1b[2J";
constexpr char kOptionStart = '/';

void SayAbout(BatchFrame& frame, std::string_view message, const Text& name) {
  Say(frame, Text(message) + " (" + name + ")");
}

// The names a command is given, quotes removed; words that begin with "/" are DOS's options,
// which change nothing here.
std::vector<Text> Names(std::string_view argument) {
  std::vector<Text> names;
  for (auto split = SplitQuotedWord(argument); !split.word.empty();
       split = SplitQuotedWord(split.rest)) {
    if (split.word.front() != kOptionStart) names.push_back(Unquote(split.word));
  }
  return names;
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// The files that `name` names: those its wildcards match, or the one file it names.
std::vector<std::filesystem::path> NamedFiles(const DriveMap& drives, const Text& name) {
  if (HasWildcards(name)) return FilesMatching(drives, name);
  const ResolvedPath found = ResolveDosPath(drives, name);
  if (found.status != ResolvedPath::Status::kFound || IsFolder(found.host)) return {};
  return {found.host};
}

void Delete(BatchFrame& frame, const Text& name) {
  const auto files = NamedFiles(frame.session.drives, name);
  if (files.empty()) return SayAbout(frame, kFileNotFound, name);
  for (const auto& file : files) {
    std::error_code error;
    if (!std::filesystem::remove(file, error)) SayAbout(frame, kAccessDenied, name);
  }
}

void Type(BatchFrame& frame, const Text& name) {
  const ResolvedPath found = ResolveDosPath(frame.session.drives, name);
  if (found.status != ResolvedPath::Status::kFound) return SayAbout(frame, kFileNotFound, name);
  std::ifstream in(found.host, std::ios::binary);
  if (!in || IsFolder(found.host)) return SayAbout(frame, kAccessDenied, name);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  frame.session.out << bytes;
}

}  // namespace

void RunDelete(BatchFrame& frame, std::string_view argument) {
  const auto names = Names(argument);
  if (names.empty()) return Say(frame, kParameterMissing);
  for (const Text& name : names) Delete(frame, name);
}

void RunType(BatchFrame& frame, std::string_view argument) {
  const auto names = Names(argument);
  if (names.empty()) return Say(frame, kParameterMissing);
  for (const Text& name : names) Type(frame, name);
}

void RunClearScreen(BatchFrame& frame, std::string_view) {
  if (isatty(STDOUT_FILENO) == 1) frame.session.out << kClearTerminal << std::flush;
}

}  // namespace veltro::batch
