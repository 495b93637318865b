#include "platform/text_screen.h"

#include <algorithm>

namespace veltro::platform {

TextScreen::TextScreen() {
  Clear();
}

void TextScreen::Clear() {
  cells_.fill(Cell{' ', colours_});
  dirtyRows_.set();
  cursor_.row = 1;
  cursor_.column = 1;
}

void TextScreen::Locate(int row, int column, bool visible) {
  cursor_.row = std::clamp(row, 1, kScreenRows);
  cursor_.column = std::clamp(column, 1, kScreenColumns);
  cursor_.visible = visible;
}

// Puts `count` bytes, `byteAt(k)` the k-th, a row at a time: the part that fits in the cursor's
// row. The cells that already hold what is written are left alone, and a row is marked only
// where a cell changes, so text drawn again as it stands (a box drawn anew on every key) costs
// one comparison of its cells.
template <typename ByteAt>
void TextScreen::Put(size_t count, ByteAt byteAt) {
  size_t next = 0;
  while (next < count) {
    const size_t room = static_cast<size_t>(kScreenColumns - cursor_.column + 1);
    const size_t length = std::min(count - next, room);
    Cell* const cells = &cells_[Index(cursor_.row, cursor_.column)];
    const auto wanted = [&](size_t k) {
      return Cell{static_cast<unsigned char>(byteAt(next + k)), colours_};
    };
    size_t differs = 0;
    while (differs < length && cells[differs] == wanted(differs)) ++differs;
    if (differs < length) {
      for (size_t k = differs; k < length; ++k) cells[k] = wanted(k);
      dirtyRows_.set(static_cast<size_t>(cursor_.row - 1));
    }
    cursor_.column += static_cast<int>(length);
    if (cursor_.column > kScreenColumns) LineEnd();
    next += length;
  }
}

void TextScreen::Write(std::string_view bytes) {
  Put(bytes.size(), [bytes](size_t k) { return bytes[k]; });
}

void TextScreen::WriteRepeated(char byte, int count) {
  Put(static_cast<size_t>(std::max(count, 0)), [byte](size_t) { return byte; });
}

void TextScreen::WriteFitted(std::string_view bytes, int width) {
  const size_t shown = std::min(bytes.size(), static_cast<size_t>(std::max(width, 0)));
  Write(bytes.substr(0, shown));
  WriteRepeated(' ', width - static_cast<int>(shown));
}

void TextScreen::WriteLine(std::string_view bytes) {
  // Bytes that just fill the row have already moved the cursor on, so 80 bytes from (3, 1) leave
  // it at (5, 1), with row 4 untouched.
  Write(bytes);
  LineEnd();
}

void TextScreen::SetPalette(int attribute, int egaColour) {
  int& entry = palette_.at(attribute);
  const int colour = egaColour & 63;
  if (entry == colour) return;
  entry = colour;
  dirtyRows_.set();
}

void TextScreen::LineEnd() {
  cursor_.column = 1;
  if (cursor_.row == kScreenRows) {
    ScrollUp();
  } else {
    ++cursor_.row;
  }
}

void TextScreen::ScrollUp() {
  std::copy(cells_.begin() + kScreenColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kScreenColumns, cells_.end(), Cell{' ', colours_});
  dirtyRows_.set();
}

std::string TextScreen::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column) {
    text += static_cast<char>(cell(row, column).code);
  }
  return text;
}

}  // namespace veltro::platform
