#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/byte_buffer.h"
#include "platform/file_stamp.h"
#include "platform/memory_blocks.h"
#include "platform/text.h"

namespace veltro::store {

inline constexpr int TitleWidth = 40;
inline constexpr int CommandWidth = 30;
inline constexpr int SubmenuNameWidth = 5;
inline constexpr int HelpWidth = 75;
inline constexpr int HelpLinesPerItem = 4;
// The lines of an item in a menu file: its title, its command and its help lines.
inline constexpr int LinesPerItem = 2 + HelpLinesPerItem;
// A command that holds this character belongs to a sub-menu item.
inline constexpr char SubmenuMarker = static_cast<char>(224);

using HelpLines = std::array<Text, HelpLinesPerItem>;

// The texts of one item, each a copy of its own: what an item is built from, and what a test
// compares.
struct ItemTexts {
  Text title;
  Text command;
  HelpLines helpLines;
  friend bool operator==(const ItemTexts&, const ItemTexts&) = default;
};

// What the title slots behind the last item hold, the ones the list window shows below it:
// after a load a blank each, after an insertion an empty text each, after a deletion a blank in
// the slot it freed and an empty text in every other.
enum class SpareTitles : uint8_t { kBlank, kEmpty, kBlankThenEmpty };

// A text as it is written: its bytes, and whether they are still those it was loaded or made
// with (not a copy the editor changed).
struct LineText {
  std::string_view text;
  bool isView = false;
};

// A menu: its name, its items and the file bytes its loaded texts view; where the highlight
// stands and what the editor does are kept by them. Items are numbered from 1, and so are
// help lines and spare title slots, as the accessors take them. The texts of a loaded menu stay
// views of its file's bytes through a compact index (`Item`); a text reached to be changed
// (`editTitle`, `editCommand`, `editHelpLine`) gets a copy of its own. A read never copies.
class Menu {
 public:
  Text menuName;
  // How the menu file stood when the items were read from it or last saved to it; nothing for
  // items that come from no file.
  std::optional<platform::FileStamp> fileStamp;

  int itemCount() const { return static_cast<int>(items_.size()); }

  std::string_view title(int item) const { return Line(item, 0); }
  std::string_view command(int item) const { return Line(item, 1); }
  std::string_view helpLine(int item, int line) const { return Line(item, HelpLineIndex(line)); }
  // The six lines of the item as they are written, found at once.
  std::array<LineText, LinesPerItem> lineTexts(int item) const;
  ItemTexts textsOf(int item) const;

  Text& editTitle(int item) { return EditLine(item, 0); }
  Text& editCommand(int item) { return EditLine(item, 1); }
  Text& editHelpLine(int item, int line) { return EditLine(item, HelpLineIndex(line)); }

  // Spare title slot `slot`, the one `slot` rows below the last item.
  std::string_view spareTitle(int slot) const;
  void setSpareTitles(SpareTitles spareTitles) { spareTitles_ = spareTitles; }

  // Adds an item of these texts behind the last.
  void AppendItem(const ItemTexts& texts);
  // Inserts an item whose six texts are all `text`, a view of bytes that outlive the menu, so
  // that it becomes item `item` (1 to itemCount + 1).
  void InsertItem(int item, std::string_view text);
  void EraseItem(int item);

  // The bytes the loaded texts view: the menu has no items until they are read from them.
  void ViewFile(std::shared_ptr<const platform::ByteBuffer> bytes);
  // Adds an item behind the last whose six texts are `lines`, views of the file's bytes.
  void AppendFileItem(const std::array<std::string_view, LinesPerItem>& lines);
  void ReserveItems(size_t items) { items_.reserve(items); }

  const std::shared_ptr<const platform::ByteBuffer>& fileBytes() const { return fileBytes_; }
  // No loaded line held a LF, so none holds a byte a written line cannot (CR, NUL, byte 26):
  // every text that is still a view is written as it is.
  bool viewsArePlain() const { return viewsArePlain_; }
  void setViewsArePlain(bool viewsArePlain) { viewsArePlain_ = viewsArePlain; }
  // The bytes of item `item` in the file, from its title to the end of its last help line,
  // when it is unchanged there and its lines are ended by CR LF; nothing otherwise.
  std::optional<std::string_view> fileSpan(int item) const;
  // Whether WriteMenuFile writes the line as its text is (a view when the views are plain, or a
  // text a line holds as it is); it writes WritableLine of every other.
  bool IsWrittenAsItIs(const LineText& line) const;

  // Makes the items view `bytes`, which WriteMenuFile just wrote for the menu, without reading
  // their lines: the menu is then as ReadMenuFile leaves one read from them (the same texts, each
  // a view of them, in the index but for lines longer than it holds, blank spare titles and
  // viewsArePlain whether no line holds a LF), with its name and stamp as they were. Throws
  // std::logic_error, the menu left as it was, when the bytes are not as long as the lines the
  // menu writes; a failed allocation on the way leaves it with no items.
  void ViewWritten(std::shared_ptr<const platform::ByteBuffer> bytes);

 private:
  // The key of an item whose texts are in the file's bytes.
  static constexpr uint32_t kInFile = 0;
  // Where the texts of an item are: 24 bytes. Loaded and never changed, they are the lines of
  // the file's bytes from `offset` on, each `lengths[line]` long and ended by CR or CR LF. Once
  // a text of it changes, or when it comes from no file, its texts are in the table of changed
  // items under `changedKey`.
  struct Item {
    uint64_t offset = 0;
    std::array<uint16_t, LinesPerItem> lengths{};
    uint32_t changedKey = kInFile;
  };
  // A text of a changed item: a view of bytes that outlive the menu (its file's bytes, a
  // literal) until it is changed itself, then a copy of its own.
  using StoredText = std::variant<std::string_view, Text>;
  using ChangedTexts = std::array<StoredText, LinesPerItem>;

  static int HelpLineIndex(int line);
  // Whether the item's lines are written as the index has them: in the file's bytes, and plain.
  bool IsWrittenAsIndexed(const Item& entry) const {
    return entry.changedKey == kInFile && viewsArePlain_;
  }
  // The lengths of the item's lines as WriteMenuFile writes them.
  std::array<size_t, LinesPerItem> WrittenLengths(int item) const;
  // The bytes WriteMenuFile writes for the item: its lines and their line ends.
  size_t WrittenSize(int item) const;
  const Item& ItemAt(int item) const { return items_.at(static_cast<size_t>(item - 1)); }
  // Line `line` of the item: 0 the title, 1 the command, 2 to 5 the help lines.
  std::string_view Line(int item, int line) const;
  Text& EditLine(int item, int line);
  // The table entry of `item`, made of the views of its file's lines when it has none yet.
  ChangedTexts& Changed(int item);
  const ChangedTexts& ChangedAt(uint32_t key) const { return changed_.at(key - 1); }
  uint32_t AddChanged(ChangedTexts texts);

  std::vector<Item, platform::BlockAllocator<Item>> items_;
  // The texts of changed items: the entry of key k is changed_[k - 1]. A deque, so that a text
  // handed out to be edited stays where it is while other items change.
  std::deque<ChangedTexts> changed_;
  std::vector<uint32_t> freeChangedKeys_;  // of entries whose items were erased
  SpareTitles spareTitles_ = SpareTitles::kBlank;
  std::shared_ptr<const platform::ByteBuffer> fileBytes_;
  bool viewsArePlain_ = false;
};

inline bool IsSubmenuCommand(std::string_view command) {
  return command.find(SubmenuMarker) != std::string_view::npos;
}

}  // namespace veltro::store
