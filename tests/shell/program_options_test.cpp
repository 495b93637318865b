#include "shell/program_options.h"
#include "support/menu_text_printer.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace veltro::shell {
namespace {

constexpr const char* kUsageStart = "Usage: veltro [--mouse | --no-mouse] [--] MENUNAME\n";
constexpr const char* kMissingName =
    "veltro: no menu name given\n\nUsage: veltro [--mouse | --no-mouse]";
constexpr const char* kUnknownBogus =
    "veltro: unknown option --bogus\n\nUsage: veltro [--mouse | --no-mouse]";

// The mouse choice a case expects; "as the terminal suits" is no choice.
enum MouseWish { kAsTerminalSuits, kMouseOff, kMouseOn };

std::optional<bool> Choice(MouseWish wish) {
  if (wish == kAsTerminalSuits) return std::nullopt;
  return wish == kMouseOn;
}

struct OptionCase {
  std::vector<const char*> arguments;      // after the program's name
  int status;                              // -1: the command line names a menu
  const char* out;                         // the start of what goes to standard output
  const char* err;                         // the start of what goes to standard error
  const char* mouseEnvironment = nullptr;  // VELTRO_MOUSE, null when not set
  MouseWish mouse = kAsTerminalSuits;
  int menuWordsAt = 0;
};

void PrintTo(const OptionCase& option, std::ostream* out) {
  if (option.mouseEnvironment) *out << "VELTRO_MOUSE='" << option.mouseEnvironment << "' ";
  *out << "veltro";
  for (const char* argument : option.arguments) *out << " '" << argument << "'";
}

class ReadProgramOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ReadProgramOptionsTest, AnswersHelpVersionAMissingNameAndTheMouseChoice) {
  const OptionCase& option = GetParam();
  const ProgramOptions read = ReadProgramOptions(static_cast<int>(option.arguments.size()),
                                                 option.arguments.data(), option.mouseEnvironment);
  const std::string out = read.answerIsError ? "" : read.answer;
  const std::string err = read.answerIsError ? read.answer : "";
  EXPECT_EQ(read.exitStatus.value_or(-1), option.status);
  EXPECT_EQ(out.rfind(option.out, 0), 0u) << out;
  EXPECT_EQ(err.rfind(option.err, 0), 0u) << err;
  EXPECT_EQ(out.empty(), *option.out == '\0') << out;
  EXPECT_EQ(err.empty(), *option.err == '\0') << err;
  EXPECT_EQ(read.mouse, Choice(option.mouse));
  EXPECT_EQ(read.menuWordsAt, option.menuWordsAt);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ReadProgramOptionsTest,
    ::testing::Values(
        OptionCase{{"--help"}, 0, kUsageStart, ""}, OptionCase{{"-h"}, 0, kUsageStart, ""},
        OptionCase{{"/?"}, 0, kUsageStart, ""}, OptionCase{{"--help", "main"}, 0, kUsageStart, ""},
        OptionCase{{"--version"}, 0, "veltro " VELTRO_VERSION "\n", ""},
        OptionCase{{}, 2, "", kMissingName}, OptionCase{{"  "}, 2, "", kMissingName},
        OptionCase{{"", "main"}, -1, "", ""},  // the words are joined: " main" names MAIN
        OptionCase{{"main"}, -1, "", ""}, OptionCase{{"main", "--help"}, -1, "", ""},
        // Any other word that begins with "-" is an unknown option, until "--" ends them.
        OptionCase{{"--bogus"}, 2, "", kUnknownBogus},
        OptionCase{{"--bogus", "main"}, 2, "", kUnknownBogus},
        OptionCase{{"--no-mouse", "--bogus"}, 2, "", kUnknownBogus, nullptr, kMouseOff, 1},
        OptionCase{{"-H"}, 2, "", "veltro: unknown option -H\n\nUsage:"},
        OptionCase{{"--HELP"}, 2, "", "veltro: unknown option --HELP\n\nUsage:"},
        OptionCase{{"-"}, 2, "", "veltro: unknown option -\n\nUsage:"},
        OptionCase{{"--", "--bogus"}, -1, "", "", nullptr, kAsTerminalSuits, 1},
        OptionCase{{"--", "--help"}, -1, "", "", nullptr, kAsTerminalSuits, 1},
        OptionCase{{"--no-mouse", "--", "--no-mouse"}, -1, "", "", nullptr, kMouseOff, 2},
        OptionCase{{"--"}, 2, "", kMissingName, nullptr, kAsTerminalSuits, 1},
        OptionCase{{"main", "--bogus"}, -1, "", ""},
        // --no-mouse in front, any number of times, or VELTRO_MOUSE=0 leave the mouse off.
        OptionCase{{"--no-mouse", "MAIN"}, -1, "", "", nullptr, kMouseOff, 1},
        OptionCase{{"--no-mouse", "--no-mouse", "MAIN"}, -1, "", "", nullptr, kMouseOff, 2},
        OptionCase{{"--no-mouse", "MAIN"}, -1, "", "", "1", kMouseOff, 1},
        OptionCase{{"MAIN"}, -1, "", "", "0", kMouseOff, 0},
        OptionCase{{"MAIN"}, -1, "", "", "1", kMouseOn, 0},
        OptionCase{{"MAIN"}, -1, "", "", "", kAsTerminalSuits, 0},
        // --mouse turns it on against VELTRO_MOUSE=0; of several options the last wins.
        OptionCase{{"--mouse", "MAIN"}, -1, "", "", "0", kMouseOn, 1},
        OptionCase{{"--mouse", "--no-mouse", "MAIN"}, -1, "", "", nullptr, kMouseOff, 2},
        OptionCase{{"--no-mouse", "--mouse", "MAIN"}, -1, "", "", nullptr, kMouseOn, 2},
        OptionCase{{"--mouse", "--help"}, 0, kUsageStart, "", nullptr, kMouseOn, 1},
        // After the name it is a word of the command line; a longer word is no option.
        OptionCase{{"MAIN", "--no-mouse"}, -1, "", ""},
        OptionCase{{"--no-mousey", "MAIN"}, 2, "", "veltro: unknown option --no-mousey\n"},
        OptionCase{{"--no-mouse"}, 2, "", kMissingName, nullptr, kMouseOff, 1},
        OptionCase{{"--no-mouse", "--help"}, 0, kUsageStart, "", nullptr, kMouseOff, 1},
        OptionCase{{"--help", "--no-mouse"}, 0, kUsageStart, ""}));

}  // namespace
}  // namespace veltro::shell
