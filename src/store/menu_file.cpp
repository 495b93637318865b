#include "store/menu_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/stop.h"
#include "store/count_line.h"
#include "store/menu_file_layout.h"
#include "store/menu_lines.h"

namespace veltro::store {
namespace {

constexpr std::string_view kMenuFileExtension = ".mnu";

constexpr std::string_view kPastEndReport = "Input past end of file";
constexpr std::string_view kBadCountReport = "Subscript out of range";
constexpr std::string_view kLineEndAdvice = "menu files need CR LF line ends";

constexpr std::array<std::string_view, 7> kSeedLines = {
    "1",
    "Sample item name",
    "C:\\SAMPLE.EXE",
    "Sample help area - line 1 - change this to be something you want.",
    "                   line 2",
    "                   line 3",
    "                   line 4",
};

// The lines of an opened menu file, read one by one; running out of them stops the program.
class MenuFileLines {
 public:
  explicit MenuFileLines(OpenedMenuFile& file)
      : name_(file.name), source_(MakeLineSource(std::move(file.bytes))) {
    file.bytes.clear();
  }

  Text Next() {
    std::optional<Text> line = ReadLine(source_);
    if (!line) {
      platform::Stop(Text(kPastEndReport), name_,
                     source_.heldBareLf ? std::string(kLineEndAdvice) : std::string());
    }
    return std::move(*line);
  }

  const Text& name() const { return name_; }

 private:
  Text name_;
  LineSource source_;
};

Text ReadCountLine(MenuFileLines& lines) {
  Text line = lines.Next();
  while (!line.empty() && line.front() == kCommentMark) line = lines.Next();
  return line;
}

}  // namespace

Text MenuFileName(const Text& menuName) {
  return menuName + Text(kMenuFileExtension);
}

Text SubmenuFileName(const Text& command) {
  return MenuFileName(command + SubmenuMarker);
}

OpenedMenuFile OpenMenuFile(const platform::Files& files, const Text& menuName) {
  Text name = MenuFileName(menuName);
  std::string bytes = files.Read(name);
  return OpenedMenuFile{std::move(name), std::move(bytes)};
}

void ReadMenuFile(OpenedMenuFile& file, MenuModel& model) {
  MenuFileLines lines(file);
  const int count = CountFromLine(ReadCountLine(lines));
  if (count < 1) platform::Stop(Text(kBadCountReport), lines.name());

  // The arrays grow as the records are read, so a count that the file does not back up takes
  // no memory before it fails.
  std::vector<Text> titles;
  std::vector<Text> commands;
  std::vector<HelpLines> helpLines;
  for (int item = 1; item <= count; ++item) {
    titles.push_back(lines.Next());
    commands.push_back(lines.Next());
    HelpLines help;
    for (Text& helpLine : help) helpLine = lines.Next();
    helpLines.push_back(std::move(help));
  }
  titles.resize(std::max(count, ListRows), " ");

  model.itemCount = count;
  model.titles = std::move(titles);
  model.commands = std::move(commands);
  model.helpLines = std::move(helpLines);
}

void LoadMenu(const platform::Files& files, MenuModel& model) {
  OpenedMenuFile file = OpenMenuFile(files, model.menuName);
  ReadMenuFile(file, model);
}

std::string MenuFileBytes(const MenuModel& model) {
  std::vector<Text> lines;
  lines.reserve(1 + static_cast<size_t>(model.itemCount) * (2 + HelpLinesPerItem));
  lines.push_back(Text(" ").append(std::to_string(model.itemCount)));
  for (int item = 1; item <= model.itemCount; ++item) {
    lines.push_back(WritableLine(model.title(item)));
    lines.push_back(WritableLine(model.command(item)));
    for (int line = 1; line <= HelpLinesPerItem; ++line) {
      lines.push_back(WritableLine(model.helpLine(item, line)));
    }
  }
  return platform::CrLfLines(lines);
}

void SaveMenu(const platform::Files& files, const MenuModel& model, const Text& menuName) {
  files.Replace(MenuFileName(menuName), MenuFileBytes(model));
}

void SeedSubmenuFile(const platform::Files& files, const Text& command) {
  const Text name = SubmenuFileName(command);
  if (files.Exists(name)) return;
  files.Replace(name, platform::CrLfLines(std::vector<Text>(kSeedLines.begin(), kSeedLines.end())));
}

}  // namespace veltro::store
