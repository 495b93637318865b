/*
 * Checks the bytes of a menu file and lists what is wrong, where, and how to mend it. The layout
 * reader splits the bytes into count line, item lines and line totals; a Checker then adds its
 * findings to one shared list, which is sorted by line at the end. A LF alone ends the check at
 * once. An unusable count ends it after the dropped bytes, since the item checks need a count of 1
 * or more.
 */
#include "menutool/menu_check.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "launcher/batch_files.h"
#include "platform/cp437.h"
#include "store/menu.h"
#include "store/menu_file_layout.h"
#include "store/submenu_name.h"

namespace veltro::menutool {
namespace {

using store::LinesPerItem;
using store::MenuFileLayout;
using store::NumberedLine;

constexpr std::string_view kImportFix =
    "convert the file with \"veltro-menu import NAME.mnu NAME.mnu\"";
// What the reader of a count line skips wherever it stands.
constexpr std::string_view kSkippedInCount = " \t\n";
constexpr char kNul = '\0';
constexpr char kEndOfFile = '\x1a';
// The sub-menu mark as a UTF-8 editor writes it.
constexpr std::string_view kUtf8Alpha = "\xCE\xB1";

// In the order of an item's lines: MissingItems uses the number of lines an unfinished item has as
// the index of the first one it lacks.
constexpr std::array<std::string_view, LinesPerItem> kRecordLineNames = {
    "title", "command", "help line 1", "help line 2", "help line 3", "help line 4"};

std::string Quoted(std::string_view cp437) {
  return "\"" + platform::Cp437ToUtf8(cp437) + "\"";
}

// Adds a bare "s", so `word` must form its plural that way: 1 gives "1 item", 0 and 2 give "0
// items" and "2 items".
std::string Plural(size_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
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

// The number of the line that the byte at `offset` stands on, in a file whose lines all end in
// CR or CR LF (a LF alone is reported before this is asked).
int LineOfByte(std::string_view fileBytes, size_t offset) {
  return 1 + static_cast<int>(std::count(
                 fileBytes.begin(), fileBytes.begin() + static_cast<std::ptrdiff_t>(offset), '\r'));
}

// Adds to a list it does not own, which must outlive it. Its methods need not report in line
// order, as SortedByLine runs afterwards.
class Checker {
 public:
  explicit Checker(std::vector<Problem>& problems) : problems_(problems) {}

  void Error(int line, std::string what, std::string fix) {
    problems_.push_back({line, Severity::kError, std::move(what), std::move(fix)});
  }
  void Warning(int line, std::string what, std::string fix) {
    problems_.push_back({line, Severity::kWarning, std::move(what), std::move(fix)});
  }
  void Note(int line, std::string what, std::string fix) {
    problems_.push_back({line, Severity::kNote, std::move(what), std::move(fix)});
  }

  // False when the count gives no items to check.
  bool CountLine(const MenuFileLayout& layout) {
    if (!layout.countLine) {
      // The line just behind the last one, where the missing line would stand.
      Error(layout.lineCount + 1, "the file holds no count line",
            "write the number of items on the first line that is not a comment, then six lines "
            "per item: the title, the command and four help lines");
      return false;
    }
    const NumberedLine& line = *layout.countLine;
    const size_t first = line.text.find_first_not_of(kSkippedInCount);
    // The first character that is not skipped chooses the report: a blank line has none, "two"
    // begins with no digit, and "0" is a number but too small.
    if (layout.count < 1) {
      if (first == Text::npos) {
        Error(line.number, "the count line is empty",
              "a blank line in front of the count is taken as the count line: remove it, or "
              "write the number of items on it");
      } else if (!IsDecimalDigit(line.text[first])) {
        Error(line.number,
              "the count line " + Quoted(line.text) +
                  " does not begin with a decimal digit, so veltro reads it as 0",
              "write the number of items on it in decimal digits alone, such as 2");
      } else {
        Error(line.number, "the count line " + Quoted(line.text) + " is not a number of 1 or more",
              "write the number of items on it, such as 2");
      }
      return false;
    }
    // Blanks between digits bring no warning, because the reader skips them too; any other
    // character does.
    if (line.text.find_first_not_of(std::string(kSkippedInCount) + "0123456789") != Text::npos) {
      Warning(line.number,
              "the count line " + Quoted(line.text) +
                  " is not plain decimal digits; veltro reads it as " +
                  std::to_string(layout.count),
              "leave only the number on it, in decimal digits");
    }
    return true;
  }

  void Width(const NumberedLine& line, std::string_view what, int item, int width,
             std::string_view field) {
    // The size in bytes is the width in columns, one byte per CP437 character. A text of exactly
    // `width` characters fits.
    if (static_cast<int>(line.text.size()) <= width) return;
    Warning(line.number,
            "the " + std::string(what) + " of item " + std::to_string(item) + " is " +
                Plural(line.text.size(), "character") + " long; " + std::string(field),
            "shorten it to " + std::to_string(width) + " characters");
  }

  void Utf8(const NumberedLine& line) {
    if (!HoldsUtf8(line.text)) return;
    Warning(line.number, "the line holds UTF-8 text, which veltro shows as " + Quoted(line.text),
            "menu files are CP437: " + std::string(kImportFix));
  }

  // A sub-menu command is a DOS path: "\" separates the folders in front of the sub-menu's
  // name, each a DOS name; a ".." would climb out of the menu's folder, and veltro refuses it.
  void SubmenuCommand(const NumberedLine& line, int item) {
    const Text path = launcher::CommandWithoutDrive(line.text);
    // Without a "\" rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    const Text name = path.substr(path.rfind('\\') + 1);
    const bool climbs = launcher::ClimbsUp(path, '\\');
    // Searches the folder names as well as the sub-menu's name and stops at the first character
    // that does not fit.
    const auto bad = std::find_if(path.begin(), path.end(), [](char c) {
      return c != '\\' && store::SubmenuNameCannotHold(c);
    });
    // True when nothing but marks follows the last "\", as in "GAMES\α", or when nothing follows
    // it.
    const bool unnamed = name.find_first_not_of(store::SubmenuMarker) == Text::npos;
    if (!climbs && bad == path.end() && !unnamed) return;
    // The order of the cases matters: `bad` may be the end of the path when the path climbs or is
    // unnamed. Only the last case reads it, and the return above leaves that case a real
    // character.
    const std::string why =
        climbs    ? "climbs out of the menu's folder with \"..\", which veltro refuses"
        : unnamed ? "has no name in front of the mark \u03B1"
                  : "holds " + (*bad == ' ' ? std::string("a blank") : Quoted(Text(1, *bad))) +
                        (*bad == store::kBatchParameterMark
                             ? ", which its loop batch would read as a parameter"
                             : ", which a DOS file name cannot hold");
    Error(line.number,
          "the sub-menu command " + Quoted(line.text) + " of item " + std::to_string(item) + " " +
              why,
          "name the sub-menu with letters and digits followed by the mark \u03B1, such as "
          "TOOLS\u03B1");
  }

  void Command(const NumberedLine& line, int item) {
    // A sub-menu command gets its own check in place of the length and UTF-8 checks below.
    if (store::IsSubmenuCommand(line.text)) return SubmenuCommand(line, item);
    // The two UTF-8 bytes are not the single CP437 mark, so the test above misses them. The return
    // below keeps the general UTF-8 warning from repeating this error.
    if (line.text.find(kUtf8Alpha) != Text::npos) {
      Error(line.number,
            "the command " + Quoted(line.text) + " of item " + std::to_string(item) +
                " holds the mark \u03B1 written in UTF-8, so the item is no sub-menu",
            "the mark is the CP437 character 224: " + std::string(kImportFix));
      return;
    }
    if (static_cast<int>(line.text.size()) > store::CommandWidth) {
      Note(line.number,
           "the command of item " + std::to_string(item) + " is " +
               Plural(line.text.size(), "character") +
               " long; the box shows the first 30; the command runs whole",
           "nothing to mend: an edit in the box keeps the characters behind it");
    }
    Utf8(line);
  }

  void Item(const std::vector<NumberedLine>& records, int item) {
    // Items count from 1 and records from 0: item 3 has its title at index 12, its command at 13
    // and its help lines at 14 to 17. The caller passes only items whose six lines are all there.
    const size_t first = static_cast<size_t>(item - 1) * LinesPerItem;
    Width(records[first], "title", item, store::TitleWidth, "40 show");
    Utf8(records[first]);
    Command(records[first + 1], item);
    for (int help = 1; help <= store::HelpLinesPerItem; ++help) {
      const NumberedLine& line = records[first + 1 + static_cast<size_t>(help)];
      Width(line, "help line " + std::to_string(help), item, store::HelpWidth, "75 show");
      Utf8(line);
    }
  }

  void MissingItems(const MenuFileLayout& layout) {
    const size_t lines = layout.records.size();
    const int whole = static_cast<int>(lines / LinesPerItem);
    if (whole >= layout.count) return;
    const std::string where = lines % LinesPerItem == 0
                                  ? "after " + Plural(static_cast<size_t>(whole), "item")
                                  : "in item " + std::to_string(whole + 1) + " (its " +
                                        std::string(kRecordLineNames[lines % LinesPerItem]) +
                                        " is missing)";
    const std::string what = "the file ends " + where + ", but the count line (line " +
                             std::to_string(layout.countLine->number) + ") gives " +
                             std::to_string(layout.count);
    const std::string addLines =
        "add the missing lines (six per item: the title, the command and four help lines)";
    // With no whole item, lowering the count is not offered, since a count of 0 is an error
    // itself.
    Error(layout.lineCount + 1, what,
          whole == 0 ? addLines : "set the count to " + std::to_string(whole) + ", or " + addLines);
  }

  // NUL bytes, which the reader drops, and a byte 26, where it stops reading.
  void DroppedBytes(std::string_view fileBytes) {
    // Without a byte 26 find gives npos, which min turns into the file's size, so all of it counts
    // as read. NULs behind a byte 26 are not counted.
    const size_t end = std::min(fileBytes.find(kEndOfFile), fileBytes.size());
    const std::string_view read = fileBytes.substr(0, end);
    if (const size_t nul = read.find(kNul); nul != std::string_view::npos) {
      const auto count = static_cast<size_t>(std::count(read.begin(), read.end(), kNul));
      Warning(LineOfByte(fileBytes, nul),
              "the file holds " + Plural(count, "NUL byte") +
                  ", the first on this line; veltro drops them, and its next save leaves them out",
              "remove them");
    }
    if (end == fileBytes.size()) return;
    // The 1 is the byte 26 itself: in a file of 10 bytes, one at offset 9 leaves 0 and gets a
    // note, one at offset 6 leaves 3 and gets a warning.
    const size_t after = fileBytes.size() - end - 1;
    if (after == 0) {
      Note(LineOfByte(fileBytes, end),
           "the file ends in byte 26 (^Z), as DOS editors end a file; veltro's next save leaves "
           "it out",
           "nothing to mend");
    } else {
      Warning(LineOfByte(fileBytes, end),
              "byte 26 (^Z) ends the file here, before " + Plural(after, "more byte") +
                  ", which veltro never reads and its next save drops",
              "remove the byte 26, or what follows it");
    }
  }

  void LinesAfterRecords(const MenuFileLayout& layout) {
    if (layout.linesAfterRecords == 0) return;
    Warning(layout.lineCount - layout.linesAfterRecords + 1,
            Plural(static_cast<size_t>(layout.linesAfterRecords), "line") +
                " follow the last item; veltro never reads them, and its next save drops them",
            "remove them, or raise the count if they are items");
  }

 private:
  std::vector<Problem>& problems_;
};

std::vector<Problem> SortedByLine(std::vector<Problem> problems) {
  // Stable, so that problems of one line stay in the order they were found, such as a title's
  // length before its UTF-8 text.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
  return problems;
}

}  // namespace

std::vector<Problem> CheckMenuFile(std::string_view fileBytes) {
  const MenuFileLayout layout = store::ReadMenuFileLayout(fileBytes);
  std::vector<Problem> problems;
  Checker checker(problems);
  if (layout.firstBareLfLine) {
    checker.Error(*layout.firstBareLfLine, "the line ends in LF alone",
                  "menu files need CR LF line ends: " + std::string(kImportFix) +
                      ", or save it with DOS (CR LF) line ends");
    return problems;
  }
  // Needs the bytes alone, so it runs before the count line can end the check.
  checker.DroppedBytes(fileBytes);
  if (!checker.CountLine(layout)) return SortedByLine(std::move(problems));
  const int whole = static_cast<int>(layout.records.size() / LinesPerItem);
  // Stops at the smaller number: an unfinished item is left to MissingItems, and lines beyond the
  // count to LinesAfterRecords.
  for (int item = 1; item <= std::min(whole, layout.count); ++item)
    checker.Item(layout.records, item);
  // Reads the count line's number without testing for it, so it must come after CountLine has
  // returned true.
  checker.MissingItems(layout);
  checker.LinesAfterRecords(layout);
  return SortedByLine(std::move(problems));
}

bool HasErrors(const std::vector<Problem>& problems) {
  // Warnings and notes alone give false, as does an empty list.
  return std::any_of(problems.begin(), problems.end(),
                     [](const Problem& problem) { return problem.severity == Severity::kError; });
}

}  // namespace veltro::menutool
