#include "store/menu_file.h"

#include <algorithm>
#include <array>
#include <functional>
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

constexpr std::string_view kLineEndAdvice = "menu files need CR LF line ends";
// The pieces in which a menu file goes to its sink: large enough that a write costs little
// more than its copy, small enough to stay in the processor's cache.
constexpr size_t kChunkSize = size_t{1} << 20;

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
      platform::Stop(platform::Failure::kInputPastEndOfFile, name_,
                     source_.heldBareLf ? std::string(kLineEndAdvice) : std::string());
    }
    return *line;
  }

  const Text& name() const { return name_; }
  const std::shared_ptr<const platform::ByteBuffer>& bytes() const { return source_.bytes; }
  bool heldBareLf() const { return source_.heldBareLf; }
  size_t BytesLeft() const { return source_.bytes->size() - source_.next; }

 private:
  Text name_;
  LineSource source_;
};

// Lines ended by CR LF, for the sink. Texts that are still views of the loaded file's bytes
// and follow each other there with CR LF between them go to the sink as runs of those bytes of
// about kChunkSize each, with no copy; other lines are gathered into chunks of kChunkSize.
class LineWriter {
 public:
  LineWriter(const platform::ByteSink& sink, const Menu& menu)
      : sink_(sink), viewsArePlain_(menu.viewsArePlain()) {
    chunk_.reserve(kChunkSize);
    if (menu.fileBytes()) {
      fileBegin_ = menu.fileBytes()->data();
      fileEnd_ = fileBegin_ + menu.fileBytes()->size();
    }
  }

  void Line(std::string_view text) {
    EndRun();
    if (chunk_.size() + text.size() + kLineEnd.size() > kChunkSize) FlushChunk();
    if (text.size() >= kChunkSize) {
      sink_(text);
    } else {
      chunk_ += text;
    }
    chunk_ += kLineEnd;
  }
  // The six lines of an item, each as a line that reads back as its text.
  void ItemLines(const Menu& menu, int item) {
    if (viewsArePlain_) {
      if (const std::optional<std::string_view> span = menu.fileSpan(item)) {
        RunOn(*span);
        return;
      }
    }
    for (const LineText& line : menu.lineTexts(item)) TextLine(menu, line);
  }
  void TextLine(const Menu& menu, LineText line) {
    if (!menu.IsWrittenAsItIs(line)) {
      Line(WritableLine(line.text));
    } else if (viewsArePlain_ && line.isView && IsInFile(line.text)) {
      RunOn(line.text);
    } else {
      Line(line.text);
    }
  }
  void Flush() {
    EndRun();
    FlushChunk();
  }

 private:
  bool IsInFile(std::string_view view) const {
    const std::less_equal<> notAfter;
    return fileBegin_ != nullptr && view.data() != nullptr && notAfter(fileBegin_, view.data()) &&
           notAfter(view.data() + view.size(), fileEnd_);
  }
  // Whether the file's bytes at `at` are a line end.
  bool IsLineEndAt(const char* at) const {
    return static_cast<size_t>(fileEnd_ - at) >= kLineEnd.size() &&
           std::string_view(at, kLineEnd.size()) == kLineEnd;
  }
  // Adds the lines of `view`, a part of the file's bytes, to the run, or starts a new run there.
  void RunOn(std::string_view view) {
    if (runBegin_ != nullptr && IsLineEndAt(runEnd_) && view.data() == runEnd_ + kLineEnd.size() &&
        static_cast<size_t>(runEnd_ - runBegin_) < kChunkSize) {
      runEnd_ = view.data() + view.size();
      return;
    }
    EndRun();
    FlushChunk();
    runBegin_ = view.data();
    runEnd_ = view.data() + view.size();
  }
  // Hands the run to the sink, with the line end that follows it in the file; the file's last
  // line may have none, and then it comes from the chunk.
  void EndRun() {
    if (runBegin_ == nullptr) return;
    if (IsLineEndAt(runEnd_)) {
      sink_(
          std::string_view(runBegin_, static_cast<size_t>(runEnd_ - runBegin_) + kLineEnd.size()));
    } else {
      sink_(std::string_view(runBegin_, static_cast<size_t>(runEnd_ - runBegin_)));
      chunk_ += kLineEnd;
    }
    runBegin_ = nullptr;
    runEnd_ = nullptr;
  }
  void FlushChunk() {
    if (!chunk_.empty()) sink_(chunk_);
    chunk_.clear();
  }

  const platform::ByteSink& sink_;
  const bool viewsArePlain_;
  const char* fileBegin_ = nullptr;
  const char* fileEnd_ = nullptr;
  // The run of the file's bytes not yet handed on, from the first line of it to the end of the
  // last, or none (nullptr).
  const char* runBegin_ = nullptr;
  const char* runEnd_ = nullptr;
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
  platform::FileStamp stamp;
  platform::ByteBuffer bytes = files.Read(name, &stamp);
  return OpenedMenuFile{std::move(name), std::move(bytes), stamp};
}

void ReadMenuFile(OpenedMenuFile& file, Menu& menu) {
  const platform::FileStamp stamp = file.stamp;
  MenuFileLines lines(file);
  const int count = CountFromLine(ReadCountLine(lines));
  if (count < 1) platform::Stop(platform::Failure::kSubscriptOutOfRange, lines.name());

  // The index takes room for the items that the bytes left can hold (each at least the line
  // ends of its six lines), so a count that the file does not back up takes no more memory than
  // the file before it fails, and a count it does is never grown into.
  Menu loaded;
  loaded.ViewFile(lines.bytes());
  loaded.ReserveItems(std::min(static_cast<size_t>(count), lines.BytesLeft() / LinesPerItem + 1));
  std::array<std::string_view, LinesPerItem> itemLines;
  for (int item = 1; item <= count; ++item) {
    for (std::string_view& line : itemLines) line = lines.Next();
    loaded.AppendFileItem(itemLines);
  }
  loaded.setViewsArePlain(!lines.heldBareLf());
  loaded.menuName = std::move(menu.menuName);
  loaded.fileStamp = stamp;
  menu = std::move(loaded);
}

void LoadMenu(const platform::Files& files, Menu& menu) {
  OpenedMenuFile file = OpenMenuFile(files, menu.menuName);
  ReadMenuFile(file, menu);
}

bool MenuFileChanged(const platform::Files& files, const Menu& menu) {
  return files.Stamp(MenuFileName(menu.menuName)) != menu.fileStamp;
}

void WriteMenuFile(const Menu& menu, const platform::ByteSink& sink) {
  LineWriter writer(sink, menu);
  writer.Line(CountLineOf(menu.itemCount()));
  for (int item = 1; item <= menu.itemCount(); ++item) writer.ItemLines(menu, item);
  writer.Flush();
}

void SaveMenu(const platform::Files& files, const Menu& menu, const Text& menuName) {
  files.Replace(MenuFileName(menuName),
                [&menu](const platform::ByteSink& sink) { WriteMenuFile(menu, sink); });
}

void SeedSubmenuFile(const platform::Files& files, const Text& command) {
  const Text name = SubmenuFileName(command);
  if (files.Exists(name)) return;
  files.Replace(name, platform::CrLfLines(std::vector<Text>(kSeedLines.begin(), kSeedLines.end())));
}

}  // namespace veltro::store
