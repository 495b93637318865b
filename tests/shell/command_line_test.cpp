/*
 * Checks how a command line becomes an upper-case menu name, and how separate arguments are joined
 * into such a line.
 */
#include "shell/command_line.h"
#include "support/menu_text_printer.h"

#include <gtest/gtest.h>

namespace veltro::shell {
namespace {

struct NameCase {
  const char* commandLine;
  const char* menuName;
};

class MenuNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(MenuNameTest, TakesTheFirstWordUpperCased) {
  EXPECT_EQ(MenuNameFromCommandLine(GetParam().commandLine), GetParam().menuName);
}

// Leading blanks are skipped, and a line of blanks gives an empty name. A tab stays in the word,
// but the carriage return in the last case ends it.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, MenuNameTest,
    ::testing::Values(NameCase{"  menu2 two words", "MENU2"}, NameCase{"main", "MAIN"},
                      NameCase{"", ""}, NameCase{"    ", ""},
                      NameCase{"a\tb c", "A\tB"},                  // only a blank ends the word
                      NameCase{"games\xE0\xE0", "GAMES\xE0\xE0"},  // CP437 kept as it is
                      NameCase{"\xE4h-x_1 y", "\xE4H-X_1"}, NameCase{"ab\rcd", "AB"}));

TEST(MenuNameTest, ANulEndsTheCommandLine) {
  // The length is given because the literal alone would stop at the NUL.
  EXPECT_EQ(MenuNameFromCommandLine(std::string("ab\0cd", 5)), "AB");
}

TEST(CommandLineText, JoinsArgumentsWithSingleBlanksAndTurnsUtf8IntoCp437) {
  const char* argv[] = {"games\u03B1\u03B1", "x"};
  // The first element already counts as a word here, so no program name is expected in front.
  EXPECT_EQ(CommandLineText(2, argv), "games\xE0\xE0 x");
  EXPECT_EQ(CommandLineText(0, argv), "");
}

}  // namespace
}  // namespace veltro::shell
