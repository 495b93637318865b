#include <stdio.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scripted_platform.h"

namespace veltro::batch {
namespace {

struct Outcome {
  int status = -1;
  // Standard output and standard error together.
  std::string output;
};

// veltro-batch itself, with `arguments`, in a folder of its own, standard input not a terminal.
class BatchMainTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_.path() / name, std::ios::binary) << bytes;
  }

  Outcome Run(const std::string& arguments) const {
    const std::string command = "cd '" + folder_.path().string() +
                                "' && '" VELTRO_BATCH_BINARY "' " + arguments + " </dev/null 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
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
  Write("T.BAT", "@echo off\r\nsh -c 'exit 5'\r\necho built-ins keep it\r\n");
  EXPECT_EQ(Run("T.BAT").status, 5);
  Write("T.BAT", "@sh -c 'exit 5'\r\n@true\r\n");
  EXPECT_EQ(Run("T.BAT").status, 0);
}

TEST_F(BatchMainTest, ParametersOfTheCommandLineArePercentOneToNine) {
  Write("T.BAT", "@echo %0 [%1] [%2] [%3]\r\n");
  EXPECT_EQ(Run("t.bat one 'two three'").output, "t.bat [one] [two three] []\n");
}

TEST_F(BatchMainTest, AMissingBatchFileIsNamed) {
  const Outcome outcome = Run("NOPE.BAT");
  EXPECT_EQ(outcome.output, "Batch file missing (NOPE.BAT)\n");
  EXPECT_EQ(outcome.status, 1);
}

TEST_F(BatchMainTest, AWrongCommandLineShowsTheUsage) {
  const Outcome outcome = Run("--nonsense T.BAT");
  EXPECT_NE(outcome.output.find("usage: veltro-batch"), std::string::npos);
  EXPECT_EQ(outcome.status, 2);
}

TEST_F(BatchMainTest, AnswersHelpAndVersion) {
  for (const char* option : {"--help", "-h", "--no-pause-on-error --help"}) {
    const Outcome help = Run(option);
    EXPECT_EQ(help.status, 0) << option;
    EXPECT_NE(help.output.find("--no-pause-on-error"), std::string::npos) << option;
    EXPECT_NE(help.output.find("Exit status"), std::string::npos) << option;
  }
  const Outcome version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("veltro-batch ", 0), 0u);
}

TEST_F(BatchMainTest, ACommandLineTooLongForTheSystemIsSaidInWords) {
  Write("T.BAT", "@true " + std::string(200'000, 'x') + "\r\n");
  const Outcome outcome = Run("T.BAT");
  EXPECT_EQ(outcome.output,
            "veltro-batch: Command line too long: 200005 characters, more than this system "
            "passes to a program\n");
  EXPECT_EQ(outcome.status, 126);
}

}  // namespace
}  // namespace veltro::batch
