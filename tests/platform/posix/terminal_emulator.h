#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace veltro::testing {

// The little of a terminal that the renderer's output uses: cursor positioning (CSI r;c H, the
// column left out when it is 1), line and column positions (CSI n d, CSI n G), moves up, down,
// forward and back (CSI n A to D), line feed (down, the column kept, as without output
// processing), reverse index (ESC M), carriage return and backspace, the last character
// repeated (CSI n b), characters erased (CSI n X), clearing in the current colours (CSI 2 J),
// attributes (CSI ... m: reset, blink, reverse and bold on and off, foreground and background
// colours), the cursor's visibility (CSI ?25 h/l) and UTF-8 text without line wrap. Anything
// else fails the test: any other control byte, a move that would leave the terminal, and a line
// feed on the last row or a reverse index on the first, which would scroll.
class TerminalEmulator {
 public:
  struct Cell {
    char32_t glyph = U' ';
    // The attributes it was written with, as the one SGR that sets them after a reset:
    // "0", then "5" when blinking, "7" when reversed, "1" when bold, the foreground and the
    // background, joined by ";".
    std::string attributes;
  };
  using Position = std::pair<int, int>;  // row, column, 1-based

  TerminalEmulator(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(static_cast<size_t>(rows * columns)) {}

  // Applies a frame's bytes; `written()` then tells the cells it wrote.
  void Apply(std::string_view bytes) {
    written_.clear();
    size_t pos = 0;
    while (pos < bytes.size()) {
      const auto byte = static_cast<unsigned char>(bytes[pos]);
      if (byte == 0x1B) {
        pos = ApplySequence(bytes, pos);
      } else if (byte == '\n' || byte == '\r' || byte == '\b') {
        ApplyControl(static_cast<char>(byte));
        ++pos;
      } else if (byte < 0x20 || byte == 0x7F) {
        ADD_FAILURE() << "raw control byte " << int(byte) << " at " << pos;
        ++pos;
      } else {
        const size_t length = platform::Utf8SequenceLength(byte);
        const auto glyph = platform::DecodeUtf8Character(bytes.substr(pos, length));
        if (!glyph) ADD_FAILURE() << "bad UTF-8 at " << pos;
        Put(glyph.value_or(U'?'));
        pos += length == 0 ? 1 : length;
      }
    }
  }

  const Cell& cell(int row, int column) const { return cells_.at(Index(row, column)); }
  const std::set<Position>& written() const { return written_; }
  Position cursor() const { return cursor_; }
  bool cursorVisible() const { return cursorVisible_; }
  int clears() const { return clears_; }

 private:
  size_t Index(int row, int column) const {
    return static_cast<size_t>((row - 1) * columns_ + (column - 1));
  }

  void Put(char32_t glyph) {
    const auto [row, column] = cursor_;
    if (row < 1 || row > rows_ || column < 1 || column > columns_) {
      ADD_FAILURE() << "text outside the terminal at " << row << ", " << column;
      return;
    }
    cells_[Index(row, column)] = Cell{glyph, attributes_};
    lastGlyph_ = glyph;
    written_.insert(cursor_);
    if (column < columns_) ++cursor_.second;
  }

  void ApplyControl(char byte) {
    if (byte == '\r') {
      cursor_.second = 1;
    } else if (byte == '\n') {
      EXPECT_LT(cursor_.first, rows_) << "a line feed on the last row scrolls";
      cursor_.first = std::min(cursor_.first + 1, rows_);
    } else {
      EXPECT_GT(cursor_.second, 1) << "a backspace in the first column";
      cursor_.second = std::max(cursor_.second - 1, 1);
    }
  }

  // Moves the cursor to a cell, which must be on the terminal.
  void MoveCursor(int row, int column) {
    EXPECT_TRUE(row >= 1 && row <= rows_ && column >= 1 && column <= columns_)
        << "a move to " << row << ", " << column << " leaves the terminal";
    cursor_ = {std::clamp(row, 1, rows_), std::clamp(column, 1, columns_)};
  }

  size_t ApplySequence(std::string_view bytes, size_t pos) {
    if (pos + 1 < bytes.size() && bytes[pos + 1] == 'M') {
      EXPECT_GT(cursor_.first, 1) << "a reverse index on the first row scrolls";
      cursor_.first = std::max(cursor_.first - 1, 1);
      return pos + 2;
    }
    if (pos + 1 >= bytes.size() || bytes[pos + 1] != '[') {
      ADD_FAILURE() << "not a CSI sequence at " << pos;
      return pos + 1;
    }
    size_t end = pos + 2;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x40) ++end;
    if (end >= bytes.size()) {
      ADD_FAILURE() << "cut-off sequence at " << pos;
      return end;
    }
    const std::string parameters(bytes.substr(pos + 2, end - pos - 2));
    const int count = parameters.empty() || parameters[0] == '?' ? 1 : std::stoi(parameters);
    switch (bytes[end]) {
      case 'H': {
        const size_t separator = parameters.find(';');
        MoveCursor(count, separator == std::string::npos
                              ? 1
                              : std::stoi(parameters.substr(separator + 1)));
        break;
      }
      case 'd':
        MoveCursor(count, cursor_.second);
        break;
      case 'G':
        MoveCursor(cursor_.first, count);
        break;
      case 'A':
        MoveCursor(cursor_.first - count, cursor_.second);
        break;
      case 'B':
        MoveCursor(cursor_.first + count, cursor_.second);
        break;
      case 'D':
        MoveCursor(cursor_.first, cursor_.second - count);
        break;
      case 'J':
        EXPECT_EQ(parameters, "2");
        cells_.assign(cells_.size(), Cell{U' ', attributes_});
        ++clears_;
        break;
      case 'm':
        ApplyAttributes(parameters);
        break;
      case 'X':
        for (int column = cursor_.second;
             column < cursor_.second + std::stoi(parameters) && column <= columns_; ++column) {
          cells_[Index(cursor_.first, column)] = Cell{U' ', attributes_};
          written_.insert({cursor_.first, column});
        }
        break;
      case 'b':
        for (int count = std::stoi(parameters); count > 0; --count) Put(lastGlyph_);
        break;
      case 'C':
        MoveCursor(cursor_.first, cursor_.second + count);
        break;
      case 'h':
      case 'l':
        EXPECT_EQ(parameters, "?25");
        cursorVisible_ = bytes[end] == 'h';
        break;
      default:
        ADD_FAILURE() << "unexpected sequence final " << bytes[end];
    }
    return end + 1;
  }

  // Takes the SGR parameters in turn; colours are kept as the parameters that set them.
  void ApplyAttributes(const std::string& parameters) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
      const size_t end = parameters.find(';', start);
      parts.push_back(parameters.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    for (size_t at = 0; at < parts.size(); ++at) {
      const int code = parts[at].empty() ? 0 : std::stoi(parts[at]);
      if (code == 0) {
        blinking_ = reverse_ = bold_ = false;
        foreground_.clear();
        background_.clear();
      } else if (code == 5 || code == 25) {
        blinking_ = code == 5;
      } else if (code == 7 || code == 27) {
        reverse_ = code == 7;
      } else if (code == 1 || code == 22) {
        bold_ = code == 1;
      } else if (code == 38 || code == 48) {
        const size_t length = at + 1 < parts.size() && parts[at + 1] == "2" ? 5 : 3;
        if (at + length > parts.size()) {
          ADD_FAILURE() << "cut-off colour in " << parameters;
          return;
        }
        std::string colour = parts[at];
        for (size_t part = 1; part < length; ++part) colour += ";" + parts[at + part];
        (code == 38 ? foreground_ : background_) = colour;
        at += length - 1;
      } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
        foreground_ = parts[at];
      } else if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107)) {
        background_ = parts[at];
      } else {
        ADD_FAILURE() << "unexpected SGR parameter " << code;
      }
    }
    attributes_ = "0";
    if (blinking_) attributes_ += ";5";
    if (reverse_) attributes_ += ";7";
    if (bold_) attributes_ += ";1";
    for (const std::string* part : {&foreground_, &background_}) {
      if (!part->empty()) attributes_ += ";" + *part;
    }
  }

  int rows_;
  int columns_;
  std::vector<Cell> cells_;
  std::set<Position> written_;
  Position cursor_{1, 1};
  std::string attributes_;
  char32_t lastGlyph_ = U' ';
  bool blinking_ = false;
  bool reverse_ = false;
  bool bold_ = false;
  std::string foreground_;
  std::string background_;
  bool cursorVisible_ = true;
  int clears_ = 0;
};

}  // namespace veltro::testing
