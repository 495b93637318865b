#include "menutool/menu_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "launcher/batch_files.h"
#include "menutool/line_end_fix.h"
#include "menutool/menu_text.h"
#include "platform/cp437.h"
#include "store/count_line.h"
#include "store/menu.h"
#include "store/menu_file_layout.h"
#include "store/menu_lines.h"
#include "store/submenu_name.h"

namespace veltro::menutool {
namespace {

using store::LinesPerItem;

// What the reader of a count line skips wherever it stands.
constexpr std::string_view kSkippedInCount = " \t\n";
constexpr char kNul = '\0';
constexpr char kLf = '\n';
constexpr char kEndOfFile = '\x1a';
// The sub-menu mark as a UTF-8 editor writes it.
constexpr std::string_view kUtf8Alpha = "\xCE\xB1";

constexpr std::array<std::string_view, LinesPerItem> kRecordLineNames = {
    "title", "command", "help line 1", "help line 2", "help line 3", "help line 4"};

std::string Quoted(std::string_view cp437) {
  return "\"" + platform::Cp437ToUtf8(cp437) + "\"";
}

std::string Plural(size_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

// Whether the text holds a UTF-8 sequence of two bytes or more: text from a UTF-8 editor.
bool HoldsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    const size_t length = platform::Utf8SequenceLength(static_cast<unsigned char>(text[at]));
    if (length < 2 || at + length > text.size()) continue;
    if (platform::DecodeUtf8Character(text.substr(at, length))) return true;
  }
  return false;
}

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

struct MenuLinesCheck::State {
  State(const CheckContext& context_, int lineCount_, bool utf8Text_, ProblemSink sink_)
      : context(context_), lineCount(lineCount_), utf8Text(utf8Text_), sink(std::move(sink_)) {}

  const CheckContext& context;
  const int lineCount;
  const bool utf8Text;
  const ProblemSink sink;
  CheckSummary summary;
  int number = 0;  // of the last line given
  std::optional<int> countLine;
  int64_t records = 0;  // record lines given so far
  int64_t recordsWanted = 0;

  void Emit(Problem problem) {
    switch (problem.severity) {
      case Severity::kError:
        ++summary.errors;
        break;
      case Severity::kWarning:
        ++summary.warnings;
        break;
      case Severity::kNote:
        ++summary.notes;
        break;
    }
    sink(problem);
  }
  void Error(std::string what, std::string fix) {
    Emit({number, Severity::kError, std::move(what), std::move(fix)});
  }
  void Warning(std::string what, std::string fix) {
    Emit({number, Severity::kWarning, std::move(what), std::move(fix)});
  }
  void Note(std::string what, std::string fix) {
    Emit({number, Severity::kNote, std::move(what), std::move(fix)});
  }

  std::string ImportFix() const {
    return "convert the file with " + LineEndFix(LineEndMend::kImport, context.shownName);
  }

  void CountLine(std::string_view text) {
    countLine = number;
    summary.count = store::CountFromLine(text);
    recordsWanted = int64_t{summary.count} * LinesPerItem;
    const size_t first = text.find_first_not_of(kSkippedInCount);
    if (summary.count < 1) {
      if (first == std::string_view::npos) {
        Error("the count line is empty",
              "a blank line in front of the count is taken as the count line: remove it, or "
              "write the number of items on it");
      } else if (!IsDecimalDigit(text[first])) {
        Error("the count line " + Quoted(text) +
                  " does not begin with a decimal digit, so veltro reads it as 0",
              "write the number of items on it in decimal digits alone, such as 2");
      } else {
        Error("the count line " + Quoted(text) + " is not a number of 1 or more",
              "write the number of items on it, such as 2");
      }
      return;
    }
    if (text.find_first_not_of(std::string(kSkippedInCount) + "0123456789") !=
        std::string_view::npos) {
      Warning("the count line " + Quoted(text) +
                  " is not plain decimal digits; veltro reads it as " +
                  std::to_string(summary.count),
              "leave only the number on it, in decimal digits");
    }
  }

  void Width(std::string_view text, std::string_view what, int item, int width,
             std::string_view field) {
    if (static_cast<int>(text.size()) <= width) return;
    Warning("the " + std::string(what) + " of item " + std::to_string(item) + " is " +
                Plural(text.size(), "character") + " long; " + std::string(field),
            "shorten it to " + std::to_string(width) + " characters");
  }

  void Utf8(std::string_view text) {
    if (!utf8Text || !HoldsUtf8(text)) return;
    Warning("the line holds UTF-8 text, which veltro shows as " + Quoted(text),
            "menu files are CP437: " + ImportFix());
  }

  // A LF that no CR comes before is a character of the line to veltro, which shows it as ◙ and
  // saves it as it stands; an editor shows a line end there.
  void LineFeed(std::string_view text, std::string_view what, int item) {
    if (text.find(kLf) == std::string_view::npos) return;
    Warning("the " + std::string(what) + " of item " + std::to_string(item) +
                " holds a LF (byte 10) with no CR in front, which ends no line: veltro reads it "
                "as a character of the text, shown as \u25D9",
            "if a line is meant to end there, mend the line ends with " +
                LineEndFix(LineEndMend::kCrLf, context.shownName) + "; else nothing to mend");
  }

  // A sub-menu command is a DOS path: "\" separates the folders in front of the sub-menu's
  // name, each a DOS name; a ".." would climb out of the menu's folder, and veltro refuses it.
  void SubmenuCommand(std::string_view text, int item) {
    const Text path = launcher::CommandWithoutDrive(Text(text));
    const Text name = path.substr(path.rfind('\\') + 1);
    const bool climbs = launcher::ClimbsUp(path, '\\');
    const auto bad = std::find_if(path.begin(), path.end(), [](char c) {
      return c != '\\' && store::SubmenuNameCannotHold(c);
    });
    const bool unnamed = name.find_first_not_of(store::SubmenuMarker) == Text::npos;
    if (!climbs && bad == path.end() && !unnamed) {
      if (!context.missingSubmenu) return;
      if (auto missing = context.missingSubmenu(number, item, text)) Emit(std::move(*missing));
      return;
    }
    const std::string why =
        climbs    ? "climbs out of the menu's folder with \"..\", which veltro refuses"
        : unnamed ? "has no name in front of the mark \u03B1"
                  : "holds " + (*bad == ' ' ? std::string("a blank") : Quoted(Text(1, *bad))) +
                        (*bad == store::kBatchParameterMark
                             ? ", which its loop batch would read as a parameter"
                             : ", which a DOS file name cannot hold");
    Error("the sub-menu command " + Quoted(text) + " of item " + std::to_string(item) + " " + why,
          "name the sub-menu with letters and digits followed by the mark \u03B1, such as "
          "TOOLS\u03B1");
  }

  void Command(std::string_view text, int item) {
    if (store::IsSubmenuCommand(text)) return SubmenuCommand(text, item);
    if (text.find(kUtf8Alpha) != std::string_view::npos) {
      Error("the command " + Quoted(text) + " of item " + std::to_string(item) +
                " holds the mark \u03B1 written in UTF-8, so the item is no sub-menu",
            "the mark is the CP437 character 224: " + ImportFix());
      return;
    }
    if (static_cast<int>(text.size()) > store::CommandWidth) {
      Note("the command of item " + std::to_string(item) + " is " +
               Plural(text.size(), "character") +
               " long; the box shows the first 30; the command runs whole",
           "nothing to mend: an edit in the box keeps the characters behind it");
    }
    Utf8(text);
  }

  void Record(std::string_view text) {
    const int item = static_cast<int>(records / LinesPerItem) + 1;
    const auto field = static_cast<size_t>(records % LinesPerItem);
    ++records;
    if (field == 1) {
      Command(text, item);
    } else {
      const bool title = field == 0;
      Width(text, kRecordLineNames[field], item, title ? store::TitleWidth : store::HelpWidth,
            title ? "40 show" : "75 show");
      Utf8(text);
    }
    LineFeed(text, kRecordLineNames[field], item);
  }

  void LinesAfterRecords() {
    Warning(Plural(static_cast<size_t>(lineCount - number + 1), "line") +
                " follow the last item; veltro never reads them, and its next save drops them",
            "remove them, or raise the count if they are items");
  }

  void MissingItems() {
    const int whole = static_cast<int>(records / LinesPerItem);
    const std::string where = records % LinesPerItem == 0
                                  ? "after " + Plural(static_cast<size_t>(whole), "item")
                                  : "in item " + std::to_string(whole + 1) + " (its " +
                                        std::string(kRecordLineNames[records % LinesPerItem]) +
                                        " is missing)";
    const std::string what = "the file ends " + where + ", but the count line (line " +
                             std::to_string(*countLine) + ") gives " +
                             std::to_string(summary.count);
    const std::string addLines =
        "add the missing lines (six per item: the title, the command and four help lines)";
    Error(what,
          whole == 0 ? addLines : "set the count to " + std::to_string(whole) + ", or " + addLines);
  }
};

MenuLinesCheck::MenuLinesCheck(const CheckContext& context, int lineCount, bool utf8Text,
                               ProblemSink sink)
    : state_(std::make_unique<State>(context, lineCount, utf8Text, std::move(sink))) {}

MenuLinesCheck::~MenuLinesCheck() = default;

void MenuLinesCheck::Add(Problem problem) {
  problem.line = state_->number + 1;
  state_->Emit(std::move(problem));
}

void MenuLinesCheck::Line(std::string_view text) {
  State& state = *state_;
  ++state.number;
  if (!state.countLine) {
    if (text.empty() || text.front() != store::kCommentMark) state.CountLine(text);
  } else if (state.summary.count < 1) {
    return;
  } else if (state.records < state.recordsWanted) {
    state.Record(text);
  } else if (state.records == state.recordsWanted) {
    state.LinesAfterRecords();
    ++state.records;
  }
}

void MenuLinesCheck::End() {
  State& state = *state_;
  state.number = state.lineCount + 1;
  if (!state.countLine) {
    state.Error("the file holds no count line",
                "write the number of items on the first line that is not a comment, then six "
                "lines per item: the title, the command and four help lines");
  } else if (state.summary.count >= 1 && state.records < state.recordsWanted) {
    state.MissingItems();
  }
}

CheckSummary MenuLinesCheck::summary() const {
  return state_->summary;
}

namespace {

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
