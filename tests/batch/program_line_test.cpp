#include "batch/program_line.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "batch/batch_fixture.h"

namespace veltro::batch {
namespace {

// A program line as a text: each stage's words between brackets, then "<FILE", ">FILE" or
// ">>FILE", stages apart by " | ".
std::string Shown(const ProgramLine& line) {
  std::string shown;
  for (const ProgramStage& stage : line.stages) {
    if (!shown.empty()) shown += " | ";
    for (const std::string_view word : stage.words) shown += "[" + std::string(word) + "]";
    if (!stage.input.empty()) shown += "<" + std::string(stage.input);
    if (!stage.output.empty()) shown += (stage.append ? ">>" : ">") + std::string(stage.output);
  }
  return shown;
}

TEST(ParseProgramLineTest, SplitsWordsRedirectionsAndPipesAsDosDoes) {
  struct Case {
    std::string text;
    std::string shown;
  };
  for (const auto& [text, shown] :
       {Case{"RUN.EXE a b", "[RUN.EXE][a][b]"},
        Case{"TOOLS\\RUN.EXE a > C:\\LOG\\OUT.TXT", "[TOOLS\\RUN.EXE][a]>C:\\LOG\\OUT.TXT"},
        Case{"RUN b>NUL", "[RUN][b]>NUL"}, Case{"date >> NOTE.TXT", "[date]>>NOTE.TXT"},
        Case{"sort < IN.TXT > OUT.TXT", "[sort]<IN.TXT>OUT.TXT"},
        Case{"type F | TOOLS\\RUN.EXE p", "[type][F] | [TOOLS\\RUN.EXE][p]"},
        Case{"RUN > \"A B.TXT\" x", "[RUN][x]>\"A B.TXT\""},
        Case{"sh -c \"cd sub && make > ../LOG.TXT\"", "[sh][-c][\"cd sub && make > ../LOG.TXT\"]"},
        Case{">EMPTY.TXT", ">EMPTY.TXT"}}) {
    const auto line = ParseProgramLine(text);
    ASSERT_TRUE(line.has_value()) << text;
    EXPECT_EQ(Shown(*line), shown) << text;
  }
  for (const std::string text : {"RUN >", "RUN <", "RUN >> ", "RUN |", "| RUN", "A || B"}) {
    EXPECT_EQ(ParseProgramLine(text), std::nullopt) << text;
  }
}

// A program line of a batch on a drive: DOS's lookup and redirections, done by veltro-batch.
class ProgramLineTest : public BatchTest {
 protected:
  ProgramLineTest() {
    WriteExecutable(C("TOOLS/RUN.EXE"), "#!/bin/sh\necho \"run $*\"\n");
    std::filesystem::create_directories(C("LOG"));
    std::filesystem::create_directories(C("My Data"));
  }
  ~ProgramLineTest() override { unsetenv("VELTRO_TEST_SAVED_PATH"); }
};

TEST_F(ProgramLineTest, RedirectionsNameDosFilesOnTheDrive) {
  struct Case {
    std::string line;
    std::string file;
    std::string bytes;
  };
  for (const auto& [line, file, bytes] :
       {Case{"TOOLS\\RUN.EXE a > C:\\LOG\\OUT.TXT", "LOG/OUT.TXT", "run a\n"},
        Case{"tools\\run b >> log\\out.txt", "LOG/OUT.TXT", "run a\nrun b\n"},
        Case{"TOOLS\\RUN.EXE c > \"My Data\\NEW FILE.TXT\"", "My Data/NEW FILE.TXT", "run c\n"},
        Case{"echo x | TOOLS\\RUN.EXE p > PIPED.TXT", "PIPED.TXT", "run p\n"},
        Case{"type LOG\\OUT.TXT | sort -r > SORTED.TXT", "SORTED.TXT", "run b\nrun a\n"},
        Case{"sort < LOG\\OUT.TXT | TOOLS\\RUN q > Q.TXT", "Q.TXT", "run q\n"},
        Case{"echo new>\"My Data\\NOTE.TXT\"", "My Data/NOTE.TXT", "new\r\n"},
        Case{"sh -c \"cd LOG && echo made > ../MADE.TXT\"", "MADE.TXT", "made\n"}}) {
    Run("@" + line + "\r\n");
    EXPECT_EQ(Read(C(file)), bytes) << line;
  }
  EXPECT_FALSE(std::filesystem::exists(C("C:LOGOUT.TXT")));
}

TEST_F(ProgramLineTest, NulTakesTheOutputAndLeavesNoFile) {
  EXPECT_EQ(Run("@TOOLS\\RUN.EXE b >NUL\r\n@TOOLS\\RUN.EXE c > log\\nul\r\n"), "");
  EXPECT_FALSE(std::filesystem::exists(C("NUL")));
  EXPECT_FALSE(std::filesystem::exists(C("LOG/nul")));
}

TEST_F(ProgramLineTest, AMissingFileOrFolderIsTold) {
  EXPECT_EQ(Run("@TOOLS\\RUN.EXE > \\NOWHERE\\F.TXT\r\n@sort < NONE.TXT\r\n@RUN > X || Y\r\n"),
            "Path not found\nFile not found\nSyntax error\n");
}

TEST_F(ProgramLineTest, TheDosPathIsSearchedAndTheHostPathKept) {
  setenv("VELTRO_TEST_SAVED_PATH", getenv("PATH"), 1);
  EXPECT_EQ(Run("@RUN hello\r\n"), "Bad command or file name\n");
  Run("@set PATH=C:\\TOOLS;%PATH%\r\n@RUN hello > A.TXT\r\n@set PATH=C:\\TOOLS\r\n"
      "@ls TOOLS > B.TXT\r\n@run again >> A.TXT\r\n");
  EXPECT_EQ(Read(C("A.TXT")), "run hello\nrun again\n");
  EXPECT_EQ(Read(C("B.TXT")), "RUN.EXE\n");
  EXPECT_EQ(std::string(getenv("PATH")), getenv("VELTRO_TEST_SAVED_PATH"));
  Run("@set PATH=%VELTRO_TEST_SAVED_PATH%\r\n");
}

TEST_F(ProgramLineTest, AHostProgramGetsItsWildcardsExpandedOnTheDrive) {
  Write(C("b.txt"), "");
  Write(C("A.TXT"), "");
  Write(C("c.doc"), "");
  Run("@printf [%%s] *.TXT \"*.doc\" *.none > ARGS.TXT\r\n@TOOLS\\RUN *.TXT > RUN.TXT\r\n");
  EXPECT_EQ(Read(C("ARGS.TXT")), "[A.TXT][ARGS.TXT][b.txt][*.doc][*.none]");
  EXPECT_EQ(Read(C("RUN.TXT")), "run *.TXT\n");
}

}  // namespace
}  // namespace veltro::batch
