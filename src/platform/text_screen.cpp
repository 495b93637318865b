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

// Writes the bytes a row at a time: the part that fits in the cursor's row, its mark set once.
void TextScreen::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t room = static_cast<size_t>(kScreenColumns - cursor_.column + 1);
    const std::string_view part = bytes.substr(0, room);
    Cell* cell = &cells_[Index(cursor_.row, cursor_.column)];
    for (const char byte : part) *cell++ = Cell{static_cast<unsigned char>(byte), colours_};
    dirtyRows_.set(static_cast<size_t>(cursor_.row - 1));
    cursor_.column += static_cast<int>(part.size());
    if (cursor_.column > kScreenColumns) LineEnd();
    bytes.remove_prefix(part.size());
  }
}

void TextScreen::WriteLine(std::string_view bytes) {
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
