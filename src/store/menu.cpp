#include "store/menu.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "store/count_line.h"
#include "store/menu_lines.h"

namespace veltro::store {
namespace {

constexpr std::string_view kBlankTitle = " ";
// The longest line an item's index holds; an item with a longer one keeps its views in the
// table of changed items.
constexpr size_t kLongestIndexedLine = std::numeric_limits<uint16_t>::max();

// The bytes of an item's lines of these lengths, each with its line end.
template <typename Length>
size_t LinesSize(const std::array<Length, LinesPerItem>& lengths) {
  size_t size = LinesPerItem * kLineEnd.size();
  for (const Length length : lengths) size += length;
  return size;
}

std::string_view ViewOf(const std::variant<std::string_view, Text>& text) {
  if (const auto* view = std::get_if<std::string_view>(&text)) return *view;
  return std::get<Text>(text);
}

}  // namespace

int Menu::HelpLineIndex(int line) {
  if (line < 1 || line > HelpLinesPerItem) throw std::out_of_range("help line");
  return 1 + line;
}

// One line only: the lines before it in the file are stepped over, not made into views.
std::string_view Menu::Line(int item, int line) const {
  const Item& entry = ItemAt(item);
  const auto index = static_cast<size_t>(line);
  if (entry.changedKey != kInFile) return ViewOf(ChangedAt(entry.changedKey).at(index));
  const std::string_view bytes = *fileBytes_;
  auto at = static_cast<size_t>(entry.offset);
  for (size_t before = 0; before < index; ++before) {
    at = NextLineStart(bytes, at + entry.lengths[before]);
  }
  return bytes.substr(at, entry.lengths.at(index));
}

std::array<LineText, LinesPerItem> Menu::lineTexts(int item) const {
  std::array<LineText, LinesPerItem> lines;
  const Item& entry = ItemAt(item);
  if (entry.changedKey != kInFile) {
    const ChangedTexts& texts = ChangedAt(entry.changedKey);
    for (size_t line = 0; line < lines.size(); ++line) {
      lines[line] = {ViewOf(texts[line]), std::holds_alternative<std::string_view>(texts[line])};
    }
    return lines;
  }
  const std::string_view bytes = *fileBytes_;
  auto at = static_cast<size_t>(entry.offset);
  for (size_t line = 0; line < lines.size(); ++line) {
    lines[line] = {bytes.substr(at, entry.lengths[line]), true};
    at = NextLineStart(bytes, at + entry.lengths[line]);
  }
  return lines;
}

ItemTexts Menu::textsOf(int item) const {
  ItemTexts texts{Text(title(item)), Text(command(item)), {}};
  for (int line = 1; line <= HelpLinesPerItem; ++line) {
    texts.helpLines[static_cast<size_t>(line - 1)] = Text(helpLine(item, line));
  }
  return texts;
}

std::string_view Menu::spareTitle(int slot) const {
  const bool blank = spareTitles_ == SpareTitles::kBlank ||
                     (spareTitles_ == SpareTitles::kBlankThenEmpty && slot == 1);
  return blank ? kBlankTitle : std::string_view();
}

void Menu::AppendItem(const ItemTexts& texts) {
  ChangedTexts stored{texts.title, texts.command};
  for (size_t line = 0; line < texts.helpLines.size(); ++line) {
    stored[2 + line] = texts.helpLines[line];
  }
  items_.push_back(Item{0, {}, AddChanged(std::move(stored))});
}

void Menu::InsertItem(int item, std::string_view text) {
  ChangedTexts stored;
  stored.fill(text);
  const uint32_t key = AddChanged(std::move(stored));
  items_.insert(items_.begin() + (item - 1), Item{0, {}, key});
}

void Menu::EraseItem(int item) {
  const auto at = items_.begin() + (item - 1);
  if (at->changedKey != kInFile) {
    changed_.at(at->changedKey - 1) = ChangedTexts();
    freeChangedKeys_.push_back(at->changedKey);
  }
  items_.erase(at);
}

void Menu::ViewFile(std::shared_ptr<const platform::ByteBuffer> bytes) {
  items_.clear();
  changed_.clear();
  freeChangedKeys_.clear();
  fileBytes_ = std::move(bytes);
  viewsArePlain_ = false;
}

void Menu::AppendFileItem(const std::array<std::string_view, LinesPerItem>& lines) {
  const std::string_view bytes = *fileBytes_;
  Item item{static_cast<uint64_t>(lines[0].data() - bytes.data()), {}, kInFile};
  bool indexed = true;
  size_t at = static_cast<size_t>(item.offset);
  for (size_t line = 0; line < lines.size(); ++line) {
    indexed = indexed && lines[line].size() <= kLongestIndexedLine &&
              lines[line].data() == bytes.data() + at;
    item.lengths[line] = static_cast<uint16_t>(lines[line].size());
    at = NextLineStart(bytes, at + lines[line].size());
  }
  if (!indexed) {
    ChangedTexts views;
    for (size_t line = 0; line < lines.size(); ++line) views[line] = lines[line];
    item = Item{0, {}, AddChanged(std::move(views))};
  }
  items_.push_back(item);
}

std::optional<std::string_view> Menu::fileSpan(int item) const {
  const Item& entry = ItemAt(item);
  if (entry.changedKey != kInFile) return std::nullopt;
  const std::string_view last = helpLine(item, HelpLinesPerItem);
  const auto end = static_cast<size_t>(last.data() + last.size() - fileBytes_->data());
  const std::string_view span = fileBytes_->view().substr(entry.offset, end - entry.offset);
  size_t texts = 0;
  for (const uint16_t length : entry.lengths) texts += length;
  // Five line ends between six lines, each of two bytes: every one of them CR LF.
  if (span.size() != texts + 2 * (LinesPerItem - 1)) return std::nullopt;
  return span;
}

bool Menu::IsWrittenAsItIs(const LineText& line) const {
  return (viewsArePlain_ && line.isView) || IsWritableAsItIs(line.text);
}

std::array<size_t, LinesPerItem> Menu::WrittenLengths(int item) const {
  std::array<size_t, LinesPerItem> lengths{};
  const std::array<LineText, LinesPerItem> lines = lineTexts(item);
  for (size_t line = 0; line < lines.size(); ++line) {
    const LineText& text = lines[line];
    lengths[line] = IsWrittenAsItIs(text) ? text.text.size() : WritableLine(text.text).size();
  }
  return lengths;
}

size_t Menu::WrittenSize(int item) const {
  const Item& entry = ItemAt(item);
  return IsWrittenAsIndexed(entry) ? LinesSize(entry.lengths) : LinesSize(WrittenLengths(item));
}

// Two rounds over the items: the first finds where the lines end, so that bytes of another
// length leave the menu as it was; the second turns every item into its entry of the new bytes.
void Menu::ViewWritten(std::shared_ptr<const platform::ByteBuffer> bytes) {
  const size_t firstItem = CountLineOf(itemCount()).size() + kLineEnd.size();
  size_t end = firstItem;
  for (int item = 1; item <= itemCount(); ++item) end += WrittenSize(item);
  if (bytes == nullptr || bytes->size() != end) {
    throw std::logic_error("the bytes are not the menu's as written");
  }
  const std::string_view written = *bytes;
  // The entries of the items with a line too long for the index, views of the new bytes.
  std::deque<ChangedTexts> longLineItems;
  bool plain = true;
  size_t at = firstItem;
  try {
    for (int item = 1; item <= itemCount(); ++item) {
      Item& entry = items_[static_cast<size_t>(item - 1)];
      // Its lines are written as they were loaded: the same lengths, and no LF in them.
      if (IsWrittenAsIndexed(entry)) {
        entry.offset = at;
        at += LinesSize(entry.lengths);
        continue;
      }
      const std::array<size_t, LinesPerItem> lengths = WrittenLengths(item);
      Item viewed{at, {}, kInFile};
      std::array<std::string_view, LinesPerItem> texts;
      bool indexed = true;
      for (size_t line = 0; line < texts.size(); ++line) {
        texts[line] = written.substr(at, lengths[line]);
        plain = plain && texts[line].find('\n') == std::string_view::npos;
        indexed = indexed && texts[line].size() <= kLongestIndexedLine;
        viewed.lengths[line] = static_cast<uint16_t>(texts[line].size());
        at += texts[line].size() + kLineEnd.size();
      }
      if (!indexed) {
        ChangedTexts& views = longLineItems.emplace_back();
        std::copy(texts.begin(), texts.end(), views.begin());
        viewed = Item{0, {}, static_cast<uint32_t>(longLineItems.size())};
      }
      entry = viewed;
    }
  } catch (...) {
    // Some items view the new bytes and others the old: none is kept.
    items_.clear();
    changed_.clear();
    freeChangedKeys_.clear();
    throw;
  }
  changed_ = std::move(longLineItems);
  freeChangedKeys_ = {};
  fileBytes_ = std::move(bytes);
  viewsArePlain_ = plain;
  spareTitles_ = SpareTitles::kBlank;
  // An insertion may have left the index room for twice its items; the old bytes are gone by
  // now, so the copy this can take adds nothing to the most the save holds.
  items_.shrink_to_fit();
}

Text& Menu::EditLine(int item, int line) {
  StoredText& text = Changed(item).at(static_cast<size_t>(line));
  if (const auto* view = std::get_if<std::string_view>(&text)) text = Text(*view);
  return std::get<Text>(text);
}

Menu::ChangedTexts& Menu::Changed(int item) {
  Item& entry = items_.at(static_cast<size_t>(item - 1));
  if (entry.changedKey == kInFile) {
    ChangedTexts views;
    for (size_t line = 0; line < views.size(); ++line) {
      views[line] = Line(item, static_cast<int>(line));
    }
    entry.changedKey = AddChanged(std::move(views));
  }
  return changed_.at(entry.changedKey - 1);
}

uint32_t Menu::AddChanged(ChangedTexts texts) {
  if (!freeChangedKeys_.empty()) {
    const uint32_t key = freeChangedKeys_.back();
    freeChangedKeys_.pop_back();
    changed_.at(key - 1) = std::move(texts);
    return key;
  }
  if (changed_.size() >= std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("changed items");
  }
  changed_.push_back(std::move(texts));
  return static_cast<uint32_t>(changed_.size());
}

}  // namespace veltro::store
