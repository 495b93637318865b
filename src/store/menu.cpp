#include "store/menu.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "store/menu_lines.h"

namespace veltro::store {
namespace {

constexpr std::string_view kBlankTitle = " ";
// The longest line an item's index holds; an item with a longer one keeps its views in the
// table of changed items.
constexpr size_t kLongestIndexedLine = std::numeric_limits<uint16_t>::max();

std::string_view ViewOf(const std::variant<std::string_view, Text>& text) {
  if (const auto* view = std::get_if<std::string_view>(&text)) return *view;
  return std::get<Text>(text);
}

}  // namespace

int Menu::HelpLineIndex(int line) {
  if (line < 1 || line > HelpLinesPerItem) throw std::out_of_range("help line");
  return 1 + line;
}

std::string_view Menu::Line(int item, int line) const {
  return lineTexts(item).at(static_cast<size_t>(line)).text;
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
