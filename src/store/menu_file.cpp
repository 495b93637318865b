#include "store/menu_file.h"

#include <algorithm>
#include <array>
#include <memory>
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

constexpr std::string_view kPastEndReport = "Input past end of file";
constexpr std::string_view kBadCountReport = "Subscript out of range";
constexpr std::string_view kLineEndAdvice = "menu files need CR LF line ends";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSpareTitle = " ";
constexpr size_t kChunkSize = 64 * 1024;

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
      : name_(file.name), source_(MakeLineSource(std::move(file.bytes))) {}

  std::string_view Next() {
    const std::optional<std::string_view> line = ReadLine(source_);
    if (!line) {
      platform::Stop(Text(kPastEndReport), name_,
                     source_.heldBareLf ? std::string(kLineEndAdvice) : std::string());
    }
    return *line;
  }
  MenuText NextText() { return MenuText::View(Next()); }

  const Text& name() const { return name_; }
  const std::shared_ptr<const platform::ByteBuffer>& bytes() const { return source_.bytes; }
  bool heldBareLf() const { return source_.heldBareLf; }
  size_t BytesLeft() const { return source_.bytes->size() - source_.next; }

 private:
  Text name_;
  LineSource source_;
};

// Lines ended by CR LF, gathered into chunks of kChunkSize for the sink.
class LineWriter {
 public:
  explicit LineWriter(const platform::ByteSink& sink) : sink_(sink) { chunk_.reserve(kChunkSize); }

  void Line(std::string_view text) {
    if (chunk_.size() + text.size() + kLineEnd.size() > kChunkSize) Flush();
    if (text.size() >= kChunkSize) {
      sink_(text);
    } else {
      chunk_ += text;
    }
    chunk_ += kLineEnd;
  }
  // A text as a line that reads back as the text.
  void TextLine(const MenuText& text, bool viewsArePlain) {
    if ((viewsArePlain && !text.owned()) || IsWritableAsItIs(text)) {
      Line(text);
    } else {
      Line(WritableLine(text));
    }
  }
  void Flush() {
    if (!chunk_.empty()) sink_(chunk_);
    chunk_.clear();
  }

 private:
  const platform::ByteSink& sink_;
  std::string chunk_;
};

std::string_view ReadCountLine(MenuFileLines& lines) {
  std::string_view line = lines.Next();
  while (!line.empty() && line.front() == kCommentMark) line = lines.Next();
  return line;
}

}  // namespace

Text MenuFileName(const Text& menuName) {
  return menuName + Text(kMenuFileExtension);
}

bool EndsWithMenuFileExtension(std::string_view name) {
  return name.size() > kMenuFileExtension.size() && EndsWithIgnoringCase(name, kMenuFileExtension);
}

Text SubmenuFileName(const Text& command) {
  return MenuFileName(command + SubmenuMarker);
}

OpenedMenuFile OpenMenuFile(const platform::Files& files, const Text& menuName) {
  Text name = MenuFileName(menuName);
  platform::ByteBuffer bytes = files.Read(name);
  return OpenedMenuFile{std::move(name), std::move(bytes)};
}

void ReadMenuFile(OpenedMenuFile& file, MenuModel& model) {
  MenuFileLines lines(file);
  const int count = CountFromLine(ReadCountLine(lines));
  if (count < 1) platform::Stop(Text(kBadCountReport), lines.name());

  // The arrays take room for the items that the bytes left can hold (each at least the line
  // ends of its six lines), so a count that the file does not back up takes no more memory than
  // the file before it fails, and a count it does is never grown into.
  const size_t items = std::min(static_cast<size_t>(count), lines.BytesLeft() / LinesPerItem + 1);
  MenuTexts titles;
  MenuTexts commands;
  ItemHelpLines helpLines;
  titles.reserve(std::max(items, static_cast<size_t>(ListRows)));
  commands.reserve(items);
  helpLines.reserve(items);
  for (int item = 1; item <= count; ++item) {
    titles.push_back(lines.NextText());
    commands.push_back(lines.NextText());
    HelpLines& help = helpLines.emplace_back();
    for (MenuText& helpLine : help) helpLine = lines.NextText();
  }
  titles.resize(std::max(count, ListRows), MenuText::View(kSpareTitle));

  model.itemCount = count;
  model.titles = std::move(titles);
  model.commands = std::move(commands);
  model.helpLines = std::move(helpLines);
  model.fileBytes = lines.bytes();
  model.viewsArePlain = !lines.heldBareLf();
}

void LoadMenu(const platform::Files& files, MenuModel& model) {
  OpenedMenuFile file = OpenMenuFile(files, model.menuName);
  ReadMenuFile(file, model);
}

void WriteMenuFile(const MenuModel& model, const platform::ByteSink& sink) {
  LineWriter writer(sink);
  writer.Line(" " + std::to_string(model.itemCount));
  for (int item = 1; item <= model.itemCount; ++item) {
    const auto at = static_cast<size_t>(item - 1);
    writer.TextLine(model.titles[at], model.viewsArePlain);
    writer.TextLine(model.commands[at], model.viewsArePlain);
    for (const MenuText& helpLine : model.helpLines[at]) {
      writer.TextLine(helpLine, model.viewsArePlain);
    }
  }
  writer.Flush();
}

void SaveMenu(const platform::Files& files, const MenuModel& model, const Text& menuName) {
  files.Replace(MenuFileName(menuName),
                [&model](const platform::ByteSink& sink) { WriteMenuFile(model, sink); });
}

void SeedSubmenuFile(const platform::Files& files, const Text& command) {
  const Text name = SubmenuFileName(command);
  if (files.Exists(name)) return;
  files.Replace(name, platform::CrLfLines(std::vector<Text>(kSeedLines.begin(), kSeedLines.end())));
}

}  // namespace veltro::store
