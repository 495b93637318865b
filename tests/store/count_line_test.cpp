/*
 * Checks CountFromLine against a table of lines and the number each must give. Blanks, tabs and
 * line ends are passed over even between digits, so "1 2" reads as 12, while another character
 * ends the number: "4,5" gives 4 and "words 3" gives 0. Numbers that are too large come back as
 * kCountLimit.
 */
#include "store/count_line.h"
#include "support/menu_text_printer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace veltro::store {
namespace {

struct CountCase {
  std::string line;
  int count;
};

// A long line shows its first bytes and its length.
void PrintTo(const CountCase& c, std::ostream* os) {
  constexpr size_t kShown = 16;
  if (c.line.size() <= kShown) {
    *os << ::testing::PrintToString(c.line);
  } else {
    *os << ::testing::PrintToString(c.line.substr(0, kShown)) << "... (" << c.line.size()
        << " bytes)";
  }
}

class CountLine : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountLine, ReadsTheNumber) {
  EXPECT_EQ(CountFromLine(GetParam().line), GetParam().count) << "line: " << GetParam().line;
}

// The 400 nines must give kCountLimit like the shorter large numbers, so the digits can't simply
// be summed up in an int: that would overflow long before the last one.
INSTANTIATE_TEST_SUITE_P(
    MenuFile, CountLine,
    ::testing::Values(CountCase{" 12", 12}, CountCase{"12", 12}, CountCase{"1 2", 12},
                      CountCase{"3 words", 3}, CountCase{"+3", 0}, CountCase{"-1", 0},
                      CountCase{"0", 0}, CountCase{"", 0}, CountCase{"3.5", 3}, CountCase{"1e3", 1},
                      CountCase{"\t1\t2\t", 12}, CountCase{"1\n2", 12}, CountCase{"\n\n7", 7},
                      CountCase{"007", 7}, CountCase{"words 3", 0}, CountCase{"4,5", 4},
                      CountCase{"&H10", 0}, CountCase{"2\n\rT", 2}, CountCase{"2\nTitle\nCMD", 2},
                      CountCase{"   ", 0}, CountCase{"2147483647", kCountLimit},
                      CountCase{"999999999999", kCountLimit},
                      CountCase{std::string(400, '9'), kCountLimit}));

}  // namespace
}  // namespace veltro::store
