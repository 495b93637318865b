/*
 * Gives ParseArguments lists of words, as a command line would hold them, and reads back the
 * fields of the one result it returns. A mistake shows as text in `error`, which stays empty for
 * an acceptable line, so most checks look at that field or at the flags beside it. The cases fix
 * which words are options, which word is the file to run and which are its parameters.
 */
#include "batch/arguments.h"

#include <gtest/gtest.h>

namespace veltro::batch {
namespace {

TEST(ParseArgumentsTest, TakesDrivesInEitherCaseAndOneBatchFile) {
  // The letter is raised to upper case, so "d=/mnt/games" gives {'D', "/mnt/games"}, and the pairs
  // keep their order. An option that follows START.BAT is still read as an option.
  const auto parsed = ParseArguments({"--drive", "d=/mnt/games", "START.BAT", "--drive", "C=."});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.batchFile, "START.BAT");
  ASSERT_EQ(parsed.drives.size(), 2u);
  EXPECT_EQ(parsed.drives[0].first, 'D');
  EXPECT_EQ(parsed.drives[0].second, "/mnt/games");
  EXPECT_EQ(parsed.drives[1].first, 'C');
}

TEST(ParseArgumentsTest, WordsAfterTheBatchFileAreItsParameters) {
  // `--drive D=/d` after GO.BAT maps a drive and does not reach the parameters. The `--` is
  // dropped and turns `--help` into a plain parameter, so `help` stays false.
  const auto parsed =
      ParseArguments({"--no-pause-on-error", "GO.BAT", "a", "--drive", "D=/d", "--", "--help"});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.batchFile, "GO.BAT");
  EXPECT_EQ(parsed.parameters, (std::vector<std::string>{"a", "--help"}));
  EXPECT_FALSE(parsed.pauseOnError);
  EXPECT_FALSE(parsed.help);
  EXPECT_EQ(parsed.drives.size(), 1u);
}

TEST(ParseArgumentsTest, HelpAndVersionNeedNoBatchFile) {
  for (const char* help : {"--help", "-h", "/?"}) EXPECT_TRUE(ParseArguments({help}).help) << help;
  EXPECT_FALSE(ParseArguments({"--", "/?"}).help);
  EXPECT_TRUE(ParseArguments({"--version"}).version);
  EXPECT_EQ(ParseArguments({"--version"}).error, "");
  EXPECT_TRUE(ParseArguments({"A.BAT"}).pauseOnError);
}

TEST(ParseArgumentsTest, RefusesWhatDoesNotFit) {
  // The first list is empty: no file at all is a mistake too. "C:/x" lacks the equals sign, "C="
  // the folder, and "1" is no letter.
  for (const auto& arguments : std::vector<std::vector<std::string>>{{},
                                                                     {"--drive", "C=/x"},
                                                                     {"--pause", "A.BAT"},
                                                                     {"-v", "A.BAT"},
                                                                     {"A.BAT", "-x"},
                                                                     {"MAIN.mnu", "a"},
                                                                     {"", "A.BAT"},
                                                                     {"--drive"},
                                                                     {"--drive", "1=/x", "A.BAT"},
                                                                     {"--drive", "C:/x", "A.BAT"},
                                                                     {"--drive", "C=", "A.BAT"}}) {
    EXPECT_NE(ParseArguments(arguments).error, "") << arguments.size();
  }
}

TEST(ParseArgumentsTest, AMenuFileIsKnownByItsExtensionInAnyCase) {
  EXPECT_TRUE(ParseArguments({"menus/MAIN.mnu"}).menu);
  EXPECT_TRUE(ParseArguments({"main.MNU"}).menu);
  // Nothing stands before the dot here, and in the next line only the last extension counts.
  EXPECT_FALSE(ParseArguments({".mnu"}).menu);
  EXPECT_FALSE(ParseArguments({"MAIN.mnu.BAT"}).menu);
  EXPECT_EQ(ParseArguments({"--", "-x.BAT", "-y"}).parameters, std::vector<std::string>{"-y"});
}

}  // namespace
}  // namespace veltro::batch
