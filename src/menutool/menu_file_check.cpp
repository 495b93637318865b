#include "menutool/menu_file_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "menutool/line_end_fix.h"
#include "menutool/menu_text.h"
#include "menutool/plural.h"
#include "store/count_line.h"
#include "store/menu.h"
#include "store/menu_file_layout.h"
#include "store/menu_lines.h"

namespace veltro::menutool {
namespace {

using store::LinesPerItem;

constexpr char kNul = '\0';
constexpr char kEndOfFile = '\x1a';

// What the reader makes of the bytes as a whole, found in a first pass over the lines.
struct LineFacts {
  int lineCount = 0;
  std::optional<int> firstBareLfLine;
  bool loads = false;  // the count line gives 1 or more, and the lines hold all the items
};

LineFacts FactsOf(store::LineSource& source) {
  LineFacts facts;
  bool counted = false;
  int64_t recordsWanted = 0;
  int64_t records = 0;
  for (auto line = store::ReadLine(source); line; line = store::ReadLine(source)) {
    ++facts.lineCount;
    if (source.heldBareLf && !facts.firstBareLfLine) facts.firstBareLfLine = facts.lineCount;
    if (counted) {
      ++records;
    } else if (line->empty() || line->front() != store::kCommentMark) {
      counted = true;
      recordsWanted = int64_t{store::CountFromLine(*line)} * LinesPerItem;
    }
  }
  facts.loads = recordsWanted > 0 && records >= recordsWanted;
  source.next = 0;
  source.heldBareLf = false;
  return facts;
}

// The bytes the reader drops (NUL) or stops at (byte 26), where they stand in the file as it
// was read: their offsets in the bytes that the line source keeps.
struct DroppedBytes {
  std::optional<size_t> firstNul;
  size_t nulCount = 0;
  std::optional<size_t> endOfFile;
  size_t bytesAfterEnd = 0;
};

DroppedBytes DroppedBytesOf(std::string_view bytes) {
  DroppedBytes dropped;
  const size_t end = std::min(bytes.find(kEndOfFile), bytes.size());
  const std::string_view read = bytes.substr(0, end);
  if (const size_t nul = read.find(kNul); nul != std::string_view::npos) {
    dropped.firstNul = nul;
    dropped.nulCount = static_cast<size_t>(std::count(read.begin() + nul, read.end(), kNul));
  }
  if (end < bytes.size()) {
    dropped.endOfFile = end - dropped.nulCount;
    dropped.bytesAfterEnd = bytes.size() - end - 1;
  }
  return dropped;
}

Problem NulWarning(size_t count) {
  return {0, Severity::kWarning,
          "the file holds " + Plural(count, "NUL byte") +
              ", the first on this line; veltro drops them, and its next save leaves them out",
          "remove them"};
}

Problem EndOfFileProblem(size_t after) {
  if (after == 0) {
    return {0, Severity::kNote,
            "the file ends in byte 26 (^Z), as DOS editors end a file; veltro's next save leaves "
            "it out",
            "nothing to mend"};
  }
  return {0, Severity::kWarning,
          "byte 26 (^Z) ends the file here, before " + Plural(after, "more byte") +
              ", which veltro never reads and its next save drops",
          "remove the byte 26, or what follows it"};
}

// Whether the byte at `offset` of the source's bytes stands on the line that began at `start`
// and was just read: before the next line, or at the end of the bytes on a last line that no
// CR ends.
bool StandsOnLine(const store::LineSource& source, size_t start, std::string_view line,
                  size_t offset) {
  if (offset < start) return false;
  return offset < source.next || (offset == source.bytes->size() && start + line.size() == offset);
}

}  // namespace

CheckSummary CheckMenuFile(platform::ByteBuffer fileBytes, const CheckContext& context,
                           const ProblemSink& sink) {
  DroppedBytes dropped = DroppedBytesOf(fileBytes);
  const bool utf8Text = IsUtf8Text(fileBytes);
  store::LineSource source = store::MakeLineSource(std::move(fileBytes));
  const LineFacts facts = FactsOf(source);
  if (facts.firstBareLfLine && !facts.loads) {
    sink({*facts.firstBareLfLine, Severity::kError, "the line ends in LF alone",
          "menu files need CR LF line ends: " +
              LineEndFix(utf8Text ? LineEndMend::kImport : LineEndMend::kCrLf, context.shownName) +
              ", or save it with DOS (CR LF) line ends"});
    return {.errors = 1};
  }
  MenuLinesCheck check(context, facts.lineCount, utf8Text, sink);
  // A dropped byte's problem goes in front of the problems of the line it stands on.
  const auto addOnLine = [&](std::optional<size_t>& offset, size_t start, std::string_view line,
                             const auto& problem) {
    if (!offset || !StandsOnLine(source, start, line, *offset)) return;
    check.Add(problem());
    offset.reset();
  };
  for (size_t start = source.next;; start = source.next) {
    const auto line = store::ReadLine(source);
    if (!line) break;
    addOnLine(dropped.firstNul, start, *line, [&] { return NulWarning(dropped.nulCount); });
    addOnLine(dropped.endOfFile, start, *line,
              [&] { return EndOfFileProblem(dropped.bytesAfterEnd); });
    check.Line(*line);
  }
  if (dropped.firstNul) check.Add(NulWarning(dropped.nulCount));
  if (dropped.endOfFile) check.Add(EndOfFileProblem(dropped.bytesAfterEnd));
  check.End();
  return check.summary();
}

}  // namespace veltro::menutool
