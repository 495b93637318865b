#include "store/menu_file_layout.h"

#include <cstdint>
#include <utility>

#include "store/count_line.h"
#include "store/menu_lines.h"
#include "store/menu_model.h"

namespace veltro::store {
namespace {

constexpr int64_t kLinesPerItem = 2 + HelpLinesPerItem;

}  // namespace

MenuFileLayout ReadMenuFileLayout(std::string fileBytes) {
  MenuFileLayout layout;
  LineSource source = MakeLineSource(std::move(fileBytes));
  for (auto line = ReadLine(source); line; line = ReadLine(source)) {
    NumberedLine numbered{++layout.lineCount, Text(*line)};
    if (source.heldBareLf && !layout.firstBareLfLine) layout.firstBareLfLine = numbered.number;
    if (!layout.countLine) {
      if (!numbered.text.empty() && numbered.text.front() == kCommentMark) {
        layout.comments.push_back(std::move(numbered));
      } else {
        layout.count = CountFromLine(numbered.text);
        layout.countLine = std::move(numbered);
      }
    } else if (static_cast<int64_t>(layout.records.size()) < layout.count * kLinesPerItem) {
      layout.records.push_back(std::move(numbered));
    } else {
      ++layout.linesAfterRecords;
    }
  }
  return layout;
}

std::vector<Text> AllMenuFileLines(std::string fileBytes) {
  std::vector<Text> lines;
  LineSource source = MakeLineSource(std::move(fileBytes));
  for (auto line = ReadLine(source); line; line = ReadLine(source)) {
    lines.emplace_back(*line);
  }
  return lines;
}

}  // namespace veltro::store
