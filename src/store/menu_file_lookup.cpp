#include "store/menu_file_lookup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/cp437.h"
#include "platform/stop.h"
#include "store/menu_file.h"

namespace veltro::store {
namespace {

namespace fs = std::filesystem;

// A name is near another when it is at most one slip away per this many of its letters (one at
// least): MIAN is MAIN, NONE is not LONG.
constexpr size_t kLettersPerSlip = 3;

// The characters a shell word may hold without quotes.
constexpr std::string_view kPlainShellCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+.,/:@%=";

enum class Entry { kFile, kFolder, kNone };

// The path in UTF-8, on every host (Windows's string() would give its ANSI code page).
std::string Utf8Of(const fs::path& path) {
  const std::u8string bytes = path.u8string();
  return std::string(bytes.begin(), bytes.end());
}

Entry EntryOf(const platform::Files& files, const Text& name) {
  if (!files.Exists(name)) return Entry::kNone;
  std::error_code error;
  const auto host = files.OnHost(name);
  return host && fs::is_directory(*host, error) ? Entry::kFolder : Entry::kFile;
}

// The file name without its extension: its last part up to the last "." in it (a "." in front
// begins no extension).
std::string_view Stem(std::string_view name) {
  const std::string_view last = name.substr(name.find_last_of("/\\") + 1);
  const size_t dot = last.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? last : last.substr(0, dot);
}

bool SameLetter(char a, char b) {
  return UpperCaseAscii(a) == UpperCaseAscii(b);
}

// The fewest characters to add, drop, change or swap with their neighbour to make `a` of `b`,
// the letters a-z in either case: a slip of the typing hand costs 1.
size_t EditDistance(std::string_view a, std::string_view b) {
  const size_t columns = b.size() + 1;
  std::vector<size_t> distance((a.size() + 1) * columns);
  const auto at = [&](size_t i, size_t j) -> size_t& { return distance[i * columns + j]; };
  for (size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t change = SameLetter(a[i - 1], b[j - 1]) ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
      if (i > 1 && j > 1 && SameLetter(a[i - 1], b[j - 2]) && SameLetter(a[i - 2], b[j - 1])) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(a.size(), b.size());
}

// The host folder that the file `name` of `files` lies in, absolute; nothing for files that are
// not on the host.
std::optional<fs::path> FolderOf(const platform::Files& files, const Text& name) {
  const auto host = files.OnHost(name);
  if (!host) return std::nullopt;
  std::error_code error;
  const fs::path absolute = fs::absolute(*host, error).lexically_normal();
  if (error) return std::nullopt;
  return absolute.parent_path();
}

// The names (CP437) of the files of `folder` that end in one of `extensions`, in any case.
std::vector<Text> FilesEndingIn(const fs::path& folder,
                                std::span<const std::string_view> extensions) {
  std::vector<Text> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    const Text name = platform::Utf8ToCp437(Utf8Of(entry->path().filename()));
    const bool wanted = std::any_of(extensions.begin(), extensions.end(), [&](auto extension) {
      return name.size() > extension.size() && EndsWithIgnoringCase(name, extension);
    });
    if (wanted && !entry->is_directory(error)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// `name` with its last part replaced by `last`.
Text WithLastPart(const Text& name, const Text& last) {
  const size_t start = name.find_last_of("/\\") + 1;
  return name.substr(0, start) + last;
}

}  // namespace

MenuFileLookup FindMenuFile(const platform::Files& files, const Text& name) {
  struct Candidate {
    Text menuName;
    Text fileName;
  };
  std::vector<Candidate> candidates = {{name, MenuFileName(name)}};
  if (EndsWithMenuFileExtension(name)) {
    candidates.push_back({name.substr(0, name.size() - kMenuFileExtension.size()), name});
  }
  for (const auto& [menuName, fileName] : candidates) {
    switch (EntryOf(files, fileName)) {
      case Entry::kFile:
        return {MenuFileKind::kFile, menuName, fileName};
      case Entry::kFolder:
        return {MenuFileKind::kFolder, menuName, fileName};
      case Entry::kNone:
        break;
    }
  }
  return {MenuFileKind::kMissing, name, candidates.back().fileName};
}

std::string ShownPath(const platform::Files& files, const Text& name, PathsShown shown) {
  if (shown == PathsShown::kAsGiven) return platform::Cp437ToUtf8(name);
  const auto folder = FolderOf(files, name);
  if (!folder) return platform::Cp437ToUtf8(name);
  const auto host = files.OnHost(name);
  return Utf8Of(*folder / host->filename());
}

std::string MissAdvice(const platform::Files& files, const Text& fileName,
                       std::span<const std::string_view> extensions, PathsShown shown) {
  const auto folder = FolderOf(files, fileName);
  if (!folder) return {};
  std::string advice = "looked for in " + Utf8Of(*folder);
  const Text wanted = platform::Utf8ToCp437(Utf8Of(files.OnHost(fileName)->filename()));
  if (const auto nearest = NearestName(FilesEndingIn(*folder, extensions), wanted)) {
    advice += "; did you mean " +
              ShellWord(ShownPath(files, WithLastPart(fileName, *nearest), shown)) + "?";
  }
  return advice;
}

void StopForMenuFile(const platform::Files& files, const MenuFileLookup& lookup, PathsShown shown) {
  const Text& fileName = lookup.fileName;
  if (lookup.kind == MenuFileKind::kFolder) {
    platform::Stop(platform::Failure::kPathFileAccessError, fileName, std::string(kFolderAdvice));
  }
  const auto folder = FolderOf(files, fileName);
  std::error_code error;
  const bool folderThere = !folder || fs::is_directory(*folder, error);
  platform::Stop(folderThere ? platform::Failure::kFileNotFound : platform::Failure::kPathNotFound,
                 fileName, MissAdvice(files, fileName, kMenuExtensions, shown));
}

std::optional<Text> NearestName(const std::vector<Text>& names, const Text& wanted) {
  const std::string_view wantedStem = Stem(wanted);
  const size_t within = std::max<size_t>(1, wantedStem.size() / kLettersPerSlip);
  std::optional<Text> nearest;
  size_t nearestDistance = within + 1;
  for (const Text& name : names) {
    const size_t distance = EditDistance(Stem(name), wantedStem);
    if (distance < nearestDistance) {
      nearest = name;
      nearestDistance = distance;
    }
  }
  return nearest;
}

std::string ShellWord(const std::string& word) {
  // Bytes of UTF-8 beyond ASCII (α) are letters to the shell too.
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x80 ||
           kPlainShellCharacters.find(c) != std::string_view::npos;
  });
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace veltro::store
