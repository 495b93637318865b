/*
 * Runs a file's bytes through ReadLine to their end and sorts the lines by place: comments up to
 * the first other line, which gives the count, then the records it allows, then a tally of the
 * rest.
 */
#include "store/menu_file_layout.h"

#include <cstdint>

#include "store/count_line.h"
#include "store/menu.h"
#include "store/menu_lines.h"

namespace veltro::store {
MenuFileLayout ReadMenuFileLayout(std::string_view fileBytes) {
  MenuFileLayout layout;
  LineSource source = MakeLineSource(platform::ByteBuffer(fileBytes));
  for (auto line = ReadLine(source); line; line = ReadLine(source)) {
    NumberedLine numbered{++layout.lineCount, Text(*line)};
    // The flag stays set once raised, so the line that raised it is noted just once.
    if (source.heldBareLf && !layout.firstBareLfLine) layout.firstBareLfLine = numbered.number;
    if (!layout.countLine) {
      if (!numbered.text.empty() && numbered.text.front() == kCommentMark) {
        layout.comments.push_back(std::move(numbered));
      } else {
        layout.count = CountFromLine(numbered.text);
        layout.countLine = std::move(numbered);
      }
    } else if (static_cast<int64_t>(layout.records.size()) < int64_t{layout.count} * LinesPerItem) {
      // A count of 2 admits 12 lines; the 64-bit product cannot overflow even at kCountLimit.
      layout.records.push_back(std::move(numbered));
    } else {
      ++layout.linesAfterRecords;
    }
  }
  return layout;
}

std::vector<Text> AllMenuFileLines(std::string_view fileBytes) {
  std::vector<Text> lines;
  LineSource source = MakeLineSource(platform::ByteBuffer(fileBytes));
  for (auto line = ReadLine(source); line; line = ReadLine(source)) {
    lines.emplace_back(*line);
  }
  return lines;
}

}  // namespace veltro::store
