#include "menutool/menu_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "launcher/submenu_command.h"
#include "menutool/line_end_fix.h"
#include "menutool/plural.h"
#include "platform/cp437.h"
#include "store/count_line.h"
#include "store/menu.h"
#include "store/menu_file_layout.h"
#include "store/submenu_name.h"

namespace veltro::menutool {
namespace {

using store::LinesPerItem;

// What the reader of a count line skips wherever it stands.
constexpr std::string_view kSkippedInCount = " \t\n";
constexpr char kLf = '\n';
// The sub-menu mark as a UTF-8 editor writes it.
constexpr std::string_view kUtf8Alpha = "\xCE\xB1";

// In the order of an item's lines: MissingItems uses the number of lines an unfinished item has as
// the index of the first one it lacks.
constexpr std::array<std::string_view, LinesPerItem> kRecordLineNames = {
    "title", "command", "help line 1", "help line 2", "help line 3", "help line 4"};

std::string Quoted(std::string_view cp437) {
  return "\"" + platform::Cp437ToUtf8(cp437) + "\"";
}

// Whether the text holds a UTF-8 sequence of two bytes or more: text from a UTF-8 editor.
bool HoldsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    const size_t length = platform::Utf8SequenceLength(static_cast<unsigned char>(text[at]));
    // Single bytes and sequences cut off by the end of the text are passed over. A lead byte alone
    // proves nothing, as CP437 text uses the same values, so the whole sequence has to decode.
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

  void Emit(const Problem& problem) {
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
  // name, each a DOS name; a ".." would climb out of the menu's folder. veltro refuses to launch
  // what the launcher's rule finds.
  void SubmenuCommand(std::string_view text, int item) {
    const auto fault = launcher::FaultOfSubmenuCommand(Text(text));
    if (!fault) {
      if (!context.missingSubmenu) return;
      if (auto missing = context.missingSubmenu(number, item, text)) Emit(*missing);
      return;
    }
    const char bad = fault->character;
    const std::string why =
        fault->fault == launcher::SubmenuFault::kClimbsUp
            ? "climbs out of the menu's folder with \"..\", which veltro refuses"
        : fault->fault == launcher::SubmenuFault::kUnnamed
            ? "has no name in front of the mark \u03B1"
            : "holds " + (bad == ' ' ? std::string("a blank") : Quoted(Text(1, bad))) +
                  (bad == store::kBatchParameterMark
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
  state_->Emit(problem);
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

}  // namespace veltro::menutool
