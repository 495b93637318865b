/*
 * Checks how menu bytes split into lines and which text can be written as one line. Each reading
 * test wraps its bytes in a line source and calls `ReadLine` until it returns nullopt, since the
 * source itself carries the reading position. One table pairs raw bytes with the expected lines
 * and the bare-LF flag. The other sends text through `WritableLine` and reads the result back, so
 * both directions are held to the same rules.
 */
#include "store/menu_lines.h"
#include "support/menu_text_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltro::store {
namespace {

using namespace std::string_literals;

// Drains the source. The loop ends on a missing line, not on an empty one, so "\r\n\r\n" gives two
// empty texts.
std::vector<Text> AllLines(LineSource& source) {
  std::vector<Text> lines;
  while (auto line = ReadLine(source)) lines.push_back(Text(*line));
  return lines;
}

struct LineCase {
  const char* rule;
  std::string bytes;
  std::vector<Text> lines;
  // Expected flag of the source once all its lines are read; true in each row where some LF ends
  // up as text.
  bool heldBareLf;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.rule;
}

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, ReadsTheLinesOfTheBytes) {
  const LineCase& c = GetParam();
  LineSource source = MakeLineSource(platform::ByteBuffer(c.bytes));
  EXPECT_EQ(AllLines(source), c.lines) << c.rule;
  EXPECT_EQ(source.heldBareLf, c.heldBareLf) << c.rule;
}

// A CR straight after a text LF is text as well, so in "a\n\r\n\rb\r" only the last CR ends a
// line. Literals with NUL need the `s` suffix, because a plain literal would stop at the first
// NUL. "\x1a" stands apart from "ab" because a hex escape swallows every hex digit that follows.
INSTANTIATE_TEST_SUITE_P(
    MenuLines, LineRules,
    ::testing::Values(
        LineCase{"CR LF ends a line", "ab\r\ncd\r\n", {"ab", "cd"}, false},
        LineCase{"CR alone ends a line", "ab\rcd\r", {"ab", "cd"}, false},
        LineCase{"a byte after CR other than LF begins the next line",
                 "ab\r\rcd",
                 {"ab", "", "cd"},
                 false},
        LineCase{
            "only one LF after the CR belongs to the line end", "ab\r\n\ncd", {"ab", "\ncd"}, true},
        LineCase{"a LF not after an ending CR is text", "ab\ncd\r\n", {"ab\ncd"}, true},
        LineCase{
            "a CR right after such a LF is text too", "ab\n\rcd\r\nef", {"ab\n\rcd", "ef"}, true},
        LineCase{"LF CR pairs stay text", "a\n\r\n\rb\r", {"a\n\r\n\rb"}, true},
        LineCase{"LF-only line ends make one long line", "2\nT\nC\n", {"2\nT\nC\n"}, true},
        LineCase{"NUL is dropped wherever it stands", "a\0b\r\0\nc\0"s, {"ab", "c"}, false},
        LineCase{"byte 26 ends the file", "ab\r\ncd\x1a\r\nef\r\n", {"ab", "cd"}, false},
        LineCase{"a last line without CR is a whole line", "ab\r\ncd", {"ab", "cd"}, false},
        LineCase{"blanks, tabs, commas and quotes are text",
                 "  a, \"b\"\t \r\n",
                 {"  a, \"b\"\t "},
                 false},
        LineCase{"an empty line is a line", "\r\n\r\n", {"", ""}, false},
        LineCase{"no bytes hold no line", "", {}, false},
        LineCase{"only NUL bytes hold no line", "\0\0"s, {}, false},
        LineCase{"a file that begins with byte 26 holds no line",
                 "\x1a"
                 "ab\r\n",
                 {},
                 false}));

TEST(MenuLines, ReadingWithNoBytesLeftGivesNothingAgain) {
  LineSource source = MakeLineSource(platform::ByteBuffer("a\r\n"));
  EXPECT_EQ(ReadLine(source), Text("a"));
  EXPECT_EQ(ReadLine(source), std::nullopt);
  EXPECT_EQ(ReadLine(source), std::nullopt);
}

// No length limit may split the line or cut it short.
TEST(MenuLines, AVeryLongLineIsOneLine) {
  const Text longLine(100000, 'x');
  LineSource source = MakeLineSource(platform::ByteBuffer(longLine + "\r\n"));
  EXPECT_EQ(ReadLine(source), longLine);
}

struct WritableCase {
  Text text;
  // Both what `WritableLine` must return and what must be read back.
  Text line;
};

void PrintTo(const WritableCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text);
}

class WritableLines : public ::testing::TestWithParam<WritableCase> {};

// A written line (the text's bytes, then CR LF) must read back as the line and nothing more,
// so that the lines after it keep their places.
TEST_P(WritableLines, HoldsWhatReadsBackAndReadsBackWhole) {
  const WritableCase& c = GetParam();
  EXPECT_EQ(WritableLine(c.text), c.line);
  // The second line exposes a bad ending. If "a\n" were written unchanged, the CR of the added CR
  // LF would follow a LF and count as text, and the line would run on into "next".
  LineSource source = MakeLineSource(platform::ByteBuffer(WritableLine(c.text) + "\r\nnext\r\n"));
  EXPECT_EQ(AllLines(source), (std::vector<Text>{c.line, "next"}));
}

// A CR survives only right after a kept LF, and a LF only when it is not last. So "a\n\r\r" loses
// its second CR, "a\n\r\n" loses its last LF, and "\r\n" loses the CR first and then the LF left
// at the end.
INSTANTIATE_TEST_SUITE_P(
    MenuLines, WritableLines,
    ::testing::Values(WritableCase{"  plain, \"quoted\" *", "  plain, \"quoted\" *"},
                      WritableCase{"", ""},
                      WritableCase{"ctrl \x14\x19\x1b\x1f", "ctrl \x14\x19\x1b\x1f"},
                      WritableCase{"a\x1a"
                                   "b",
                                   "ab"},
                      WritableCase{"a\0b"s, "ab"}, WritableCase{"a\rb", "ab"},
                      WritableCase{"a\nb", "a\nb"}, WritableCase{"a\n\rb", "a\n\rb"},
                      WritableCase{"a\n", "a"}, WritableCase{"a\n\n", "a"},
                      WritableCase{"a\n\r", "a\n\r"}, WritableCase{"a\n\r\r", "a\n\r"},
                      WritableCase{"a\n\r\n", "a\n\r"}, WritableCase{"\r\n", ""}));

}  // namespace
}  // namespace veltro::store
