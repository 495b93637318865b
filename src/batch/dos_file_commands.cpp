/*
 * Deletes files, prints them and clears the terminal for a batch. The delete and type commands
 * split their argument into DOS names, find each on the host through the drive map, and report a
 * name that fails before going on to the next. Type first gathers the contents of its files in
 * memory, then sends them to the one output that its redirection picks.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "batch/batch_console.h"
#include "batch/batch_output.h"
#include "batch/child_process.h"
#include "batch/dos_commands.h"
#include "batch/dos_path.h"
#include "batch/program_run.h"

namespace veltro::batch {
namespace {

constexpr std::string_view kFileNotFound = "File not found";
constexpr std::string_view kAccessDenied = "Access denied";
constexpr std::string_view kParameterMissing = "Required parameter missing";
// The cursor goes home before the screen is erased, since the erase alone would leave it where it
// was.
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
    // The option test comes before the quotes are removed, so a quoted "/X" still counts as a
    // name.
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
  // Folders are left out because std::filesystem::remove would delete an empty one.
  if (found.status != ResolvedPath::Status::kFound || IsFolder(found.host)) return {};
  return {found.host};
}

void Delete(BatchFrame& frame, const Text& name) {
  const auto files = NamedFiles(frame.session.drives, name);
  if (files.empty()) return SayAbout(frame, kFileNotFound, name);
  for (const auto& file : files) {
    std::error_code error;
    // A false result also covers a file that has gone since it was listed. The loop goes on after
    // a failure and reports the name as typed, so three failures under "*.TXT" give the same line
    // three times.
    if (!std::filesystem::remove(file, error)) SayAbout(frame, kAccessDenied, name);
  }
}

// The bytes of the file `name`, told when there is none.
std::string FileBytes(BatchFrame& frame, const Text& name) {
  const ResolvedPath found = ResolveDosPath(frame.session.drives, name);
  if (found.status != ResolvedPath::Status::kFound) {
    SayAbout(frame, kFileNotFound, name);
    return {};
  }
  std::ifstream in(found.host, std::ios::binary);
  // On Linux a folder can be opened for reading without an error, so the stream alone does not
  // tell it from a file.
  if (!in || IsFolder(found.host)) {
    SayAbout(frame, kAccessDenied, name);
    return {};
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void RunDelete(BatchFrame& frame, std::string_view argument) {
  const auto names = Names(argument);
  if (names.empty()) return Say(frame, kParameterMissing);
  for (const Text& name : names) Delete(frame, name);
}

void RunType(BatchFrame& frame, std::string_view argument) {
  const EchoParts parts = ParseEcho(argument);
  const auto names = Names(parts.text);
  if (names.empty()) return Say(frame, kParameterMissing);
  std::string bytes;
  // Everything is read before anything is written, so "type A.TXT >> A.TXT" adds the old contents
  // once. A file that cannot be read adds nothing, and the others still go out.
  for (const Text& name : names) bytes += FileBytes(frame, name);
  switch (parts.output) {
    case EchoParts::Output::kConsole:
      frame.session.out << bytes;
      return;
    case EchoParts::Output::kFile:
    case EchoParts::Output::kAppend:
      if (parts.target.empty()) return Say(frame, kSyntaxError);
      return WriteToRedirection(frame, parts, bytes);
    case EchoParts::Output::kPipe:
      if (parts.target.empty()) return Say(frame, kSyntaxError);
      // The inner calls run first: the session is made ready, the shell command runs with the
      // bytes as its standard input, and its exit status then goes to ProgramEnded.
      ProgramEnded(frame, parts.target,
                   RunShellLine(ReadyToStart(frame.session), ToHostText(parts.target), bytes));
      return;
  }
}

void RunClearScreen(BatchFrame& frame, std::string_view) {
  if (isatty(STDOUT_FILENO) == 1) frame.session.out << kClearTerminal << std::flush;
}

}  // namespace veltro::batch
