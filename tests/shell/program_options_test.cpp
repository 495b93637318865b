#include "shell/program_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace veltro::shell {
namespace {

struct OptionCase {
  std::vector<const char*> arguments;  // after the program's name
  int status;                          // -1: the command line names a menu
  const char* out;                     // the start of what goes to standard output
  const char* err;                     // the start of what goes to standard error
};

void PrintTo(const OptionCase& option, std::ostream* out) {
  *out << "veltro";
  for (const char* argument : option.arguments) *out << " '" << argument << "'";
}

class AnswerOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(AnswerOptionsTest, AnswersHelpVersionAndAMissingName) {
  const OptionCase& option = GetParam();
  std::vector<const char*> argv = {"veltro"};
  argv.insert(argv.end(), option.arguments.begin(), option.arguments.end());
  std::ostringstream out;
  std::ostringstream err;
  const auto status = AnswerOptions(static_cast<int>(argv.size()), argv.data(), out, err);
  EXPECT_EQ(status.value_or(-1), option.status);
  EXPECT_EQ(out.str().rfind(option.out, 0), 0u) << out.str();
  EXPECT_EQ(err.str().rfind(option.err, 0), 0u) << err.str();
  EXPECT_EQ(out.str().empty(), *option.out == '\0') << out.str();
  EXPECT_EQ(err.str().empty(), *option.err == '\0') << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, AnswerOptionsTest,
    ::testing::Values(
        OptionCase{{"--help"}, 0, "Usage: veltro MENUNAME\n", ""},
        OptionCase{{"-h"}, 0, "Usage: veltro MENUNAME\n", ""},
        OptionCase{{"/?"}, 0, "Usage: veltro MENUNAME\n", ""},
        OptionCase{{"--help", "main"}, 0, "Usage: veltro MENUNAME\n", ""},
        OptionCase{{"--version"}, 0, "veltro " VELTRO_VERSION "\n", ""},
        OptionCase{{}, 2, "", "veltro: no menu name given\n\nUsage: veltro MENUNAME\n"},
        OptionCase{{"  "}, 2, "", "veltro: no menu name given\n"},
        OptionCase{{"", "main"}, -1, "", ""},  // the words are joined: " main" names MAIN
        OptionCase{{"main"}, -1, "", ""}, OptionCase{{"main", "--help"}, -1, "", ""},
        OptionCase{{"-H"}, -1, "", ""}, OptionCase{{"--HELP"}, -1, "", ""}));

}  // namespace
}  // namespace veltro::shell
