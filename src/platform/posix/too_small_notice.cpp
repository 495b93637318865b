#include "platform/posix/too_small_notice.h"

#include <algorithm>

namespace veltro::platform {
namespace {

// The notice's words: those of its need, then the way out as one.
std::vector<std::string_view> NoticeWords() {
  std::vector<std::string_view> words;
  std::string_view need = kTerminalTooSmallNotice.substr(
      0, kTerminalTooSmallNotice.size() - kTerminalTooSmallWayOut.size());
  while (!need.empty()) {
    const size_t blank = need.find(' ');
    if (blank != 0) words.push_back(need.substr(0, blank));
    if (blank == std::string_view::npos) break;
    need.remove_prefix(blank + 1);
  }
  words.push_back(kTerminalTooSmallWayOut);
  return words;
}

}  // namespace

std::vector<std::string> TooSmallNoticeLines(int columns, int rows) {
  const size_t width = static_cast<size_t>(std::max(columns, 1));
  std::vector<std::string> lines(1);
  for (std::string_view word : NoticeWords()) {
    std::string& line = lines.back();
    if (!line.empty() && line.size() + 1 + word.size() <= width) {
      line += ' ';
      line += word;
      continue;
    }
    if (!line.empty()) lines.emplace_back();
    for (; word.size() > width; word.remove_prefix(width)) {
      lines.back() = word.substr(0, width);
      lines.emplace_back();
    }
    lines.back() = word;
  }
  const size_t shown = static_cast<size_t>(std::max(rows, 1));
  if (lines.size() > shown)
    lines.erase(lines.begin() + static_cast<long>(shown) - 1, lines.end() - 1);
  return lines;
}

}  // namespace veltro::platform
