/*
 * Compares a text screen with an expected one kept as a text file, and writes such files anew from
 * a screen. Parsing feeds the text line by line to a small state machine that fills a
 * `GoldenScreen` and refuses anything out of place. Comparison turns the actual cells into the
 * same Unicode characters and legend letters, then collects differences in one report, where an
 * empty report means a match. Screen rows and columns count from 1, while the stored arrays count
 * from 0.
 */
#include "support/golden_screen.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/cp437.h"

namespace veltro::testing {
namespace {

using platform::ColourPair;
using platform::kScreenColumns;
using platform::kScreenRows;
using platform::TextScreen;

// How many differing cells a report lists one by one.
constexpr int kListedCellLimit = 24;
// The letter a report shows for a colour pair the legend lacks.
constexpr char kUnknownPairLetter = '?';
// The letters a rewritten file gives the colour pairs its legend lacks, in this order.
constexpr std::string_view kLegendLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Never returns, so callers can go on as if the check had passed.
[[noreturn]] void Malformed(int lineNumber, const std::string& what) {
  throw std::runtime_error("golden screen, line " + std::to_string(lineNumber) + ": " + what);
}

std::u32string DecodeUtf8(std::string_view utf8, int lineNumber) {
  std::u32string decoded;
  for (size_t at = 0; at < utf8.size();) {
    const size_t length = platform::Utf8SequenceLength(static_cast<unsigned char>(utf8[at]));
    // A length of 0 marks a byte that cannot begin a sequence. It must be refused here, since
    // adding 0 to `at` would loop forever.
    const auto character =
        length == 0 ? std::nullopt : platform::DecodeUtf8Character(utf8.substr(at, length));
    if (!character) Malformed(lineNumber, "malformed UTF-8");
    decoded += *character;
    at += length;
  }
  return decoded;
}

// The text between the bars of a screen row, which must be 80 characters.
std::string_view BarredRow(std::string_view line, int lineNumber) {
  // The size check keeps a lone "|" from serving as both bars.
  if (line.size() < 2 || line.front() != '|' || line.back() != '|') {
    Malformed(lineNumber, "a row must stand between two bars");
  }
  // The width is left to `RowLine`, because a row of characters can take more bytes than it has
  // characters.
  return line.substr(1, line.size() - 2);
}

// Moves from header to characters to attributes and never back. `Line` takes each line in file
// order, and `Finish` hands over the result once the last row is in. The legend must therefore be
// complete before the attribute rows, which are checked against it as they arrive.
struct Parser {
  GoldenScreen golden;
  enum class Section { kHeader, kCharacters, kAttributes } section = Section::kHeader;
  // Rows read in the current section; it starts again at 0 with each section heading.
  int rowsRead = 0;
  bool sawCharacters = false;

  void HeaderLine(const std::string& line, int lineNumber) {
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "legend") {
      std::string letter, equals, on;
      ColourPair pair;
      words >> letter >> equals >> pair.foreground >> on >> pair.background;
      // A failed extraction makes the later ones fail too, so one test of the stream covers every
      // missing or non-numeric word. Words after the expected ones are ignored.
      if (!words || letter.size() != 1 || equals != "=" || on != "on") {
        Malformed(lineNumber, "expected: legend <letter> = <foreground> on <background>");
      }
      // A letter given twice keeps the later pair.
      golden.legend[letter[0]] = pair;
    } else if (keyword == "palette") {
      int attribute = 0, colour = 0;
      std::string equals;
      words >> attribute >> equals >> colour;
      if (!words || equals != "=") Malformed(lineNumber, "expected: palette <entry> = <colour>");
      golden.palette.emplace_back(attribute, colour);
    } else if (keyword == "cursor") {
      platform::Cursor cursor;
      std::string visibility;
      words >> cursor.row >> cursor.column >> visibility;
      if (!words || (visibility != "hidden" && visibility != "visible")) {
        Malformed(lineNumber, "expected: cursor <row> <column> hidden|visible");
      }
      cursor.visible = visibility == "visible";
      golden.cursor = cursor;
    } else {
      Malformed(lineNumber, "unknown line \"" + line + "\"");
    }
  }

  void RowLine(const std::string& line, int lineNumber) {
    const std::string_view row = BarredRow(line, lineNumber);
    // In range because `Line` sends rows here only while fewer than `kScreenRows` have been read.
    const auto index = static_cast<size_t>(rowsRead);
    if (section == Section::kCharacters) {
      golden.characters[index] = DecodeUtf8(row, lineNumber);
      // Counts decoded characters, not bytes: a box-drawing character takes three bytes in UTF-8
      // but fills one column.
      if (golden.characters[index].size() != kScreenColumns) {
        Malformed(lineNumber, "a row of characters must hold 80 characters");
      }
    } else {
      golden.attributes[index] = std::string(row);
      if (row.size() != kScreenColumns) {
        Malformed(lineNumber, "a row of attributes must hold 80 letters");
      }
      for (const char letter : row) {
        // `ReportCells` looks these letters up with `at`, which would throw for a letter missing
        // from the legend.
        if (!golden.legend.contains(letter)) {
          Malformed(lineNumber, std::string("letter ") + letter + " is not in the legend");
        }
      }
    }
    ++rowsRead;
  }

  void Line(const std::string& line, int lineNumber) {
    const bool inRows = section != Section::kHeader && rowsRead < kScreenRows;
    // Rows come before the tests for blanks and comments, so a blank or "#" line between two rows
    // is malformed rather than skipped.
    if (inRows) return RowLine(line, lineNumber);
    if (line.empty() || line.front() == '#') {
      // Blank lines are kept along with comments so that a rewritten file has the same header
      // spacing. Those after the rows of a section are dropped.
      if (section == Section::kHeader) golden.comments.push_back(line);
      return;
    }
    // Must be tested before the header branch, as `HeaderLine` would reject the word as unknown.
    if (line == "characters" && section == Section::kHeader) {
      section = Section::kCharacters;
      sawCharacters = true;
    } else if (line == "attributes" && section == Section::kCharacters) {
      section = Section::kAttributes;
    } else if (section == Section::kHeader) {
      return HeaderLine(line, lineNumber);
    } else {
      Malformed(lineNumber, "unexpected line \"" + line + "\"");
    }
    // Reached only after a section heading, since the other branches return or throw.
    rowsRead = 0;
  }

  GoldenScreen Finish() {
    // Checking the last section is enough: "attributes" is recognised as a heading only after all
    // 25 character rows have been read.
    if (section != Section::kAttributes || rowsRead != kScreenRows) {
      throw std::runtime_error(
          "golden screen: expected \"characters\" and \"attributes\", 25 rows each");
    }
    return golden;
  }
};

using Legend = std::map<char, ColourPair>;

// The map is ordered by letter, so when two letters name the same pair the lower one is returned.
char LetterOf(const Legend& legend, ColourPair pair) {
  for (const auto& [letter, colours] : legend) {
    if (colours == pair) return letter;
  }
  return kUnknownPairLetter;
}

std::string PairText(ColourPair pair) {
  return std::to_string(pair.foreground) + " on " + std::to_string(pair.background);
}

std::string Utf8Of(std::u32string_view characters) {
  std::string utf8;
  for (const char32_t character : characters) platform::AppendUtf8(utf8, character);
  return utf8;
}

std::u32string ActualCharacters(const TextScreen& screen, int row) {
  std::u32string characters;
  for (int column = 1; column <= kScreenColumns; ++column) {
    characters += platform::Cp437ToUnicode(screen.cell(row, column).code);
  }
  return characters;
}

// A pair outside the legend shows as "?", so the row still lines up column by column;
// `ReportCells` gives its numbers.
std::string ActualAttributes(const Legend& legend, const TextScreen& screen, int row) {
  std::string letters;
  for (int column = 1; column <= kScreenColumns; ++column) {
    letters += LetterOf(legend, screen.cell(row, column).colours);
  }
  return letters;
}

void ReportRows(std::ostringstream& report, const GoldenScreen& golden, const TextScreen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    const auto index = static_cast<size_t>(row - 1);
    const std::u32string characters = ActualCharacters(screen, row);
    const std::string attributes = ActualAttributes(golden.legend, screen, row);
    if (characters != golden.characters[index]) {
      report << "row " << row << " characters\n  expected |" << Utf8Of(golden.characters[index])
             << "|\n  actual   |" << Utf8Of(characters) << "|\n";
    }
    if (attributes != golden.attributes[index]) {
      report << "row " << row << " attributes\n  expected |" << golden.attributes[index]
             << "|\n  actual   |" << attributes << "|\n";
    }
  }
}

void ReportCells(std::ostringstream& report, const GoldenScreen& golden, const TextScreen& screen) {
  int differing = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    const auto index = static_cast<size_t>(row - 1);
    for (int column = 1; column <= kScreenColumns; ++column) {
      const auto at = static_cast<size_t>(column - 1);
      const char32_t expected = golden.characters[index][at];
      const ColourPair expectedPair = golden.legend.at(golden.attributes[index][at]);
      const platform::Cell& cell = screen.cell(row, column);
      const char32_t actual = platform::Cp437ToUnicode(cell.code);
      // Compares the colours themselves, not their letters.
      if (actual == expected && cell.colours == expectedPair) continue;
      // Counting goes on past the limit so the closing line can give the rest: 30 differing cells
      // list 24 and then "... and 6 more".
      if (++differing > kListedCellLimit) continue;
      report << "row " << row << ", column " << column << ": expected '"
             << Utf8Of(std::u32string(1, expected)) << "' in " << PairText(expectedPair)
             << ", actual '" << Utf8Of(std::u32string(1, actual)) << "' (code "
             << static_cast<int>(cell.code) << ") in " << PairText(cell.colours) << "\n";
    }
  }
  if (differing > kListedCellLimit) {
    report << "... and " << differing - kListedCellLimit << " more differing cells\n";
  }
}

// A cursor as the format writes it: "24 1 hidden".
std::string CursorText(const platform::Cursor& cursor) {
  return std::to_string(cursor.row) + " " + std::to_string(cursor.column) + " " +
         (cursor.visible ? "visible" : "hidden");
}

// Checks only what the file states: palette entries it does not list are ignored, and without a
// cursor line the cursor may be anywhere.
void ReportState(std::ostringstream& report, const GoldenScreen& golden, const TextScreen& screen) {
  for (const auto& [attribute, colour] : golden.palette) {
    if (screen.palette(attribute) != colour) {
      report << "palette entry " << attribute << ": expected " << colour << ", actual "
             << screen.palette(attribute) << "\n";
    }
  }
  if (!golden.cursor) return;
  const platform::Cursor& expected = *golden.cursor;
  const platform::Cursor& actual = screen.cursor();
  if (expected.row != actual.row || expected.column != actual.column ||
      expected.visible != actual.visible) {
    report << "cursor: expected " << CursorText(expected) << ", actual " << CursorText(actual)
           << "\n";
  }
}

// The first letter that neither legend holds.
char FreeLetter(const Legend& legend, const Legend& previous) {
  for (const char letter : kLegendLetters) {
    // Letters of the previous legend are avoided even when their pair has not turned up yet,
    // because a later cell may still claim them.
    if (!legend.contains(letter) && !previous.contains(letter)) return letter;
  }
  throw std::runtime_error("golden screen: more colour pairs than legend letters");
}

// The legend of a rewritten file: the letters of `previous` for the pairs the screen still
// uses, then a free letter for each pair it lacks, in the order the screen first uses them.
Legend LegendFor(const TextScreen& screen, const Legend& previous) {
  Legend legend;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const ColourPair pair = screen.cell(row, column).colours;
      // Each pair gets its letter at its first cell. With "a = 7 on 1" as the previous legend and
      // a screen that shows 4 on 1 before 7 on 1, the first pair takes b and the second keeps a.
      if (LetterOf(legend, pair) != kUnknownPairLetter) continue;
      const char kept = LetterOf(previous, pair);
      legend[kept != kUnknownPairLetter ? kept : FreeLetter(legend, previous)] = pair;
    }
  }
  return legend;
}

}  // namespace

GoldenScreen ParseGoldenScreen(std::string_view text) {
  Parser parser;
  std::istringstream lines{std::string(text)};
  std::string line;
  // Numbers the lines from 1 for the error messages. `getline` removes only the LF, so a CR before
  // it would stay and make headings and rows malformed.
  int lineNumber = 0;
  while (std::getline(lines, line)) parser.Line(line, ++lineNumber);
  return parser.Finish();
}

GoldenScreen LoadGoldenScreen(const std::string& name) {
  const std::string path = std::string(VELTRO_FIXTURES_DIR) + "/screens/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no golden screen " + path);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ParseGoldenScreen(text);
}

std::string FormatGoldenScreen(const TextScreen& screen, const GoldenScreen& previous) {
  // Built from this very screen, so every cell has a letter and no "?" reaches the attribute rows.
  const Legend legend = LegendFor(screen, previous.legend);
  std::ostringstream text;
  for (const std::string& comment : previous.comments) text << comment << "\n";
  for (const auto& [letter, pair] : legend) {
    text << "legend " << letter << " = " << PairText(pair) << "\n";
  }
  for (const auto& [attribute, colour] : previous.palette) {
    // The previous file decides which entries are listed, the screen which colours they get.
    text << "palette " << attribute << " = " << screen.palette(attribute) << "\n";
  }
  if (previous.cursor) text << "cursor " << CursorText(screen.cursor()) << "\n";
  // The header has to be finished by now, since the parser accepts no legend, palette or cursor
  // line after this heading.
  text << "characters\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    text << "|" << Utf8Of(ActualCharacters(screen, row)) << "|\n";
  }
  text << "attributes\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    text << "|" << ActualAttributes(legend, screen, row) << "|\n";
  }
  return text.str();
}

std::string GoldenScreenDifferences(const GoldenScreen& golden, const TextScreen& screen) {
  std::ostringstream report;
  // Each reporter must write nothing when it finds no difference, because callers take any text as
  // a mismatch.
  ReportRows(report, golden, screen);
  ReportCells(report, golden, screen);
  ReportState(report, golden, screen);
  return report.str();
}

::testing::AssertionResult MatchesGoldenScreen(const TextScreen& screen, const std::string& name) {
  // A missing or malformed fixture throws here instead of giving a failed assertion result.
  const std::string differences = GoldenScreenDifferences(LoadGoldenScreen(name), screen);
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the screen differs from " << name << ":\n"
                                       << differences;
}

}  // namespace veltro::testing
