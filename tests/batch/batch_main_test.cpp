#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/host_folder.h"

namespace veltro::batch {
namespace {

struct Outcome {
  // Stays -1 unless the command exits normally, a value that no exit status can have.
  int status = -1;
  // Standard output and standard error together.
  std::string output;
};

// veltro-batch itself, with `arguments`, in a folder of its own, standard input not a terminal.
class BatchMainTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps CR LF as written. A folder in `name` must exist already, since opening a
    // stream creates none.
    std::ofstream(folder_.path() / name, std::ios::binary) << bytes;
  }

  // What the run writes to the streams that `redirection` leaves on the pipe: standard output
  // and standard error together unless it says otherwise.
  Outcome Run(const std::string& arguments, const std::string& redirection = "2>&1") const {
    // The shell reads `arguments` as it stands, so a case must quote its own blanks and wildcards.
    // VELTRO_BATCH_BINARY has to be a string literal, because it is joined to its neighbours at
    // compile time.
    const std::string command = "cd '" + folder_.path().string() +
                                "' && '" VELTRO_BATCH_BINARY "' " + arguments + " </dev/null " +
                                redirection;
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // The pipe is read to its end before pclose waits; a child with more output than the pipe
    // holds would otherwise block for good.
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      outcome.output.append(buffer, got);
    }
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
  }

  testing::TemporaryFolder folder_;
};

TEST_F(BatchMainTest, EndsWithTheStatusOfTheLastProgram) {
  Write("T.BAT", "@echo off\r\nsh -c \"exit 5\"\r\necho built-ins keep it\r\n");
  EXPECT_EQ(Run("T.BAT").status, 5);
  Write("T.BAT", "@sh -c \"exit 5\"\r\n@true\r\n");
  EXPECT_EQ(Run("T.BAT").status, 0);
}

TEST_F(BatchMainTest, ParametersOfTheCommandLineArePercentOneToNine) {
  Write("T.BAT", "@echo %0 [%1] [%2] [%3]\r\n");
  // The shell strips the quotes and passes "two three" as one word, which stays whole as %2. %0
  // repeats the spelling typed, not the T.BAT on disk.
  EXPECT_EQ(Run("t.bat one 'two three'").output, "t.bat [one] [two three] []\n");
}

TEST_F(BatchMainTest, AMissingBatchFileIsNamed) {
  const Outcome outcome = Run("NOPE.BAT");
  EXPECT_EQ(outcome.output,
            "Batch file missing (NOPE.BAT): looked for in " + folder_.path().string() + "\n");
  EXPECT_EQ(outcome.status, 1);
}

// A batch file that the user nobody put in a folder everybody can write: one line on standard
// error, and the status of a missing batch file.
TEST_F(BatchMainTest, ABatchFileThatAnotherUserMayHavePlantedIsNotRun) {
  if (geteuid() != 0) GTEST_SKIP() << "a file of another user needs root";
  constexpr uid_t kNobody = 65534;
  Write("START.BAT", "@echo ran\r\n");
  ASSERT_EQ(chown((folder_.path() / "START.BAT").c_str(), kNobody, kNobody), 0);
  std::filesystem::permissions(folder_.path(),
                               std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
  const Outcome outcome = Run("START.BAT");
  EXPECT_EQ(outcome.output,
            "veltro-batch: START.BAT not run: owned by another user in a folder others can "
            "write\n");
  EXPECT_EQ(outcome.status, 1);
}

// A menu is named as veltro takes it: each spelling runs its loop, which starts veltro (which
// here, without a terminal, stops at once with status 2). A miss names the nearest batch or
// menu file, a folder says it is one.
TEST_F(BatchMainTest, EachSpellingOfAMenuRunsItsLoopOrIsSuggested) {
  std::filesystem::create_directories(folder_.path() / "menus");
  std::filesystem::create_directories(folder_.path() / "DIR.mnu");
  Write("MAIN.mnu", " 1\r\nT\r\nls\r\n\r\n\r\n\r\n\r\n");
  Write("menus/Tools.mnu", " 1\r\nT\r\nls\r\n\r\n\r\n\r\n\r\n");
  Write("START.BAT", "@echo the batch\r\n");
  const std::string noTerminal = "veltro: standard input and standard output must be a terminal";
  for (const char* name : {"MAIN", "main", "MAIN.mnu", "main.MNU", "\"$PWD/main\"", "menus/TOOLS",
                           "MENUS/tools.mnu"}) {
    const Outcome outcome = Run(name);
    EXPECT_EQ(outcome.output.rfind(noTerminal, 0), 0u) << name << ": " << outcome.output;
    EXPECT_EQ(outcome.status, 2) << name;
  }
  EXPECT_EQ(Run("start").output, "the batch\n") << "a batch file comes before a menu";
  const std::string here = folder_.path().string();
  const std::pair<const char*, std::string> refused[] = {
      {"MIAN", "Batch file missing (MIAN): looked for in " + here + "; did you mean MAIN.mnu?"},
      {"STRAT", "Batch file missing (STRAT): looked for in " + here + "; did you mean START.BAT?"},
      {"mian.mnu",
       "Menu file missing (mian.mnu): looked for in " + here + "; did you mean MAIN.mnu?"},
      {"menus/tols", "Batch file missing (menus/tols): looked for in " + here +
                         "/menus; did you mean menus/Tools.mnu?"},
      {"DIR", "Path/File access error (DIR.mnu): a folder, not a menu file"},
      {"DIR.mnu", "Path/File access error (DIR.mnu): a folder, not a menu file"},
      {"menus", "Path/File access error (menus): a folder, not a menu file"},
  };
  for (const auto& [name, report] : refused) {
    const Outcome outcome = Run(name);
    EXPECT_EQ(outcome.output, report + "\n") << name;
    EXPECT_EQ(outcome.status, 1) << name;
  }
}

TEST_F(BatchMainTest, OptionsAndMistakesOfTheCommandLine) {
  const std::string usage = "Usage: veltro-batch";
  struct Case {
    const char* arguments;
    int status;
    // What standard output and standard error show, in that order of the streams.
    std::string out;
    std::string error;
  };
  const Case cases[] = {
      {"--help", 0, usage, ""},
      {"-h", 0, usage, ""},
      {"'/?'", 0, usage, ""},
      {"--no-pause-on-error --help", 0, usage, ""},
      {"-v", 2, "", "veltro-batch: no such option: -v\n" + usage},
      {"--bogus T.BAT", 2, "", "veltro-batch: no such option: --bogus\n" + usage},
      {"", 2, "", "veltro-batch: no batch file given\n" + usage},
      {"MAIN.mnu extra", 2, "", "veltro-batch: a menu file takes no parameters\n" + usage},
      {"main extra", 2, "", "veltro-batch: a menu file takes no parameters\n" + usage},
      {"--drive Q=no-such-folder T.BAT", 2, "", "veltro-batch: no such folder for drive Q"},
      {"-- -x.BAT", 1, "Batch file missing (-x.BAT): looked for in ", ""},
      {"NOPE.mnu", 1, "Menu file missing (NOPE.mnu): looked for in ", ""},
      {"'MY MENU.mnu'", 1, "A menu's name is one word, without blanks: MY MENU.mnu\n", ""},
  };
  Write("MY MENU.mnu", " 1\r\n");
  Write("MAIN.mnu", " 1\r\n");
  for (const Case& c : cases) {
    const Outcome out = Run(c.arguments, "2>/dev/null");
    const Outcome error = Run(c.arguments, "2>&1 >/dev/null");
    EXPECT_EQ(out.status, c.status) << c.arguments;
    EXPECT_EQ(out.output.rfind(c.out, 0), 0u) << c.arguments << ": " << out.output;
    EXPECT_EQ(error.output.rfind(c.error, 0), 0u) << c.arguments << ": " << error.output;
    EXPECT_EQ(c.out.empty(), out.output.empty()) << c.arguments << ": " << out.output;
    EXPECT_EQ(c.error.empty(), error.output.empty()) << c.arguments << ": " << error.output;
  }
  const Outcome version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("veltro-batch ", 0), 0u);
}

TEST_F(BatchMainTest, DriveCIsTheFolderOfTheBatchFile) {
  std::filesystem::create_directories(folder_.path() / "sub");
  Write("sub/T.BAT", "@cd\r\n@if exist T.BAT echo T.BAT is on C:\r\n");
  struct Case {
    const char* arguments;
    std::string output;
  };
  // In the first three cases C: is the folder sub, whose root holds T.BAT, so both lines print. In
  // the last two C: is the folder above it, where T.BAT is not in the root, and only `cd` prints.
  const Case cases[] = {
      {"sub/T.BAT", "C:\\\nT.BAT is on C:\n"},
      {"sub/t.bat", "C:\\\nT.BAT is on C:\n"},
      {"\"$PWD/sub/T.BAT\"", "C:\\\nT.BAT is on C:\n"},
      // A DOS name is found on C:, the current folder; --drive C= wins over the file's folder.
      {"'C:\\SUB\\T.BAT'", "C:\\\n"},
      {"--drive C=. sub/T.BAT", "C:\\\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.output, c.output) << c.arguments;
    EXPECT_EQ(outcome.status, 0) << c.arguments;
  }
}

// The private folder named to the programs goes when veltro-batch ends, also when a signal
// ends it.
TEST_F(BatchMainTest, ThePrivateFolderGoesHoweverTheRunEnds) {
  for (const char* end : {"true", "kill -TERM $PPID", "kill -HUP $PPID", "kill -KILL $PPID"}) {
    Write("T.BAT", std::string("@sh -c \"echo $VELTRO_BATCH_FOLDER > TOLD; ") + end + "\"\r\n");
    Run("T.BAT");
    std::ifstream told(folder_.path() / "TOLD");
    std::string privateFolder;
    std::getline(told, privateFolder);
    ASSERT_FALSE(privateFolder.empty()) << end;
    EXPECT_EQ(privateFolder.rfind(folder_.path().string(), 0), std::string::npos) << end;
    // The watcher removes it as soon as veltro-batch has gone.
    for (int i = 0; i < 100 && std::filesystem::exists(privateFolder); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(std::filesystem::exists(privateFolder)) << end;
  }
}

TEST_F(BatchMainTest, ACommandLineTooLongForTheSystemIsSaidInWords) {
  // "true " and 200,000 letters make the 200005 characters of the message; the `@` is not counted.
  // Linux refuses a single argument of 128 KiB or more.
  Write("T.BAT", "@true " + std::string(200'000, 'x') + "\r\n");
  const Outcome outcome = Run("T.BAT");
  EXPECT_EQ(outcome.output,
            "veltro-batch: Command line too long: 200005 characters, more than this system "
            "passes to a program\n");
  // Shells use 126 for a command that was found but could not be run.
  EXPECT_EQ(outcome.status, 126);
}

}  // namespace
}  // namespace veltro::batch
