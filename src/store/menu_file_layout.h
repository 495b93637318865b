#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace veltro::store {

// Lines in front of the count line that begin with this are comments.
inline constexpr char kCommentMark = '*';

// A line of a menu file as the reader takes it, with its number (the first line is 1).
struct NumberedLine {
  int number = 0;
  Text text;
};

// A menu file line by line as LoadMenu reads it, each line with its number: for tools that
// point at the line a problem stands on.
struct MenuFileLayout {
  std::vector<NumberedLine> comments;
  std::optional<NumberedLine> countLine;  // none when the file holds nothing but comments
  int count = 0;                          // what the count line reads as
  std::vector<NumberedLine> records;      // the lines after the count line, count * 6 at most
  int linesAfterRecords = 0;              // lines behind the last record, never read
  int lineCount = 0;                      // all the lines of the file
  std::optional<int> firstBareLfLine;     // the first line that holds a LF not after a CR
};

MenuFileLayout ReadMenuFileLayout(std::string_view fileBytes);

// Every line of a menu file as the reader takes it.
std::vector<Text> AllMenuFileLines(std::string_view fileBytes);

}  // namespace veltro::store
