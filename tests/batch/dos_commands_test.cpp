#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "batch/batch_fixture.h"

namespace veltro::batch {
namespace {

// Drive C: holds A.TXT, b.txt, NOTES (no extension), a folder Sub with X.TXT, and a folder
// "My Games" with RUN.BAT, which echoes its parameters.
class DosCommandTest : public BatchTest {
 protected:
  DosCommandTest() {
    Write(C("A.TXT"), "one\r\n");
    Write(C("b.txt"), "two\r\n");
    Write(C("NOTES"), "");
    Write(C("Sub/X.TXT"), "");
    // The brackets make an empty parameter visible as [] and show whether quotes were kept.
    Write(C("My Games/RUN.BAT"), "@echo run [%1] [%2]\r\n");
  }
  // Takes the variable out of this process, so that a value set in one test is not there in the
  // next.
  ~DosCommandTest() override { unsetenv("VELTRO_TEST_SET"); }
};

struct CommandCase {
  std::string name;
  std::string batch;
  // The whole output, compared byte for byte. echo ends a line with LF alone on the console, while
  // type copies the CR LF of the file, so one row can hold both.
  std::string console;
};

// Labels a failing row with its name instead of its raw bytes.
void PrintTo(const CommandCase& commandCase, std::ostream* out) {
  *out << commandCase.name;
}

class DosCommandConsoleTest : public DosCommandTest,
                              public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DosCommandConsoleTest, WritesExactlyThis) {
  EXPECT_EQ(Run(GetParam().batch), GetParam().console);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DosCommandConsoleTest,
    ::testing::Values(
        CommandCase{"SetAndExpand",
                    "@set VELTRO_TEST_SET=hello world \r\n@echo [%VELTRO_TEST_SET%]\r\n"
                    "@set veltro_test_set=again\r\n@echo [%Veltro_Test_Set%]\r\n"
                    "@set VELTRO_TEST_SET=\r\n@echo [%VELTRO_TEST_SET%]\r\n",
                    "[hello world ]\n[again]\n[]\n"},
        CommandCase{"SetKeepsWhatFollowsTheFirstEquals",
                    "@SET VELTRO_TEST_SET=a=b=%%c\r\n@echo %VELTRO_TEST_SET%\r\n", "a=b=%c\n"},
        CommandCase{"IfErrorLevelIsTheStatusOrMore",
                    "@sh -c \"exit 2\"\r\n@if errorlevel 3 echo 3\r\n@if errorlevel 2 echo 2\r\n"
                    "@if ERRORLEVEL 1 echo 1\r\n@if not errorlevel 3 echo not-3\r\n"
                    "@if not errorlevel 2 echo not-2\r\n@echo keeps it\r\n"
                    "@if errorlevel 2 echo still-2\r\n",
                    "2\n1\nnot-3\nkeeps it\nstill-2\n"},
        CommandCase{"IfEqualsComparesQuotesAndCase",
                    "@if \"%1\"==\"\" echo no-parameter\r\n@if a==A echo case\r\n"
                    "@if \"a\"==a echo quotes\r\n@if abc == abc echo blanks\r\n"
                    "@if not a==b echo differ\r\n@if \"a b\"==\"a b\" echo quoted-blank\r\n",
                    "no-parameter\nblanks\ndiffer\nquoted-blank\n"},
        CommandCase{"IfRunsAnyCommand",
                    "@if exist A.TXT if not exist NONE.TXT echo nested\r\n"
                    "@if exist A.TXT type A.TXT\r\n",
                    "nested\none\r\n"},
        CommandCase{"ForWordsAndWildcards",
                    "@echo off\r\nfor %%v in (x \"y z\",w;v) do echo [%%v]\r\n"
                    "@for %%f in (*.TXT) do echo %%f\r\n@for %%f in (sub\\*.*) do echo %%f\r\n"
                    "@for %%f in (*.none) do echo never\r\n@FOR %%F IN (N*) DO ECHO %%F %%f\r\n",
                    "[x]\n[\"y z\"]\n[w]\n[v]\nA.TXT\nb.txt\nsub\\X.TXT\nNOTES %f\n"},
        CommandCase{"ForShowsEachCommandWhileTheEchoIsOn",
                    "for %%v in (a b) do echo %%v\r\n@for %%v in (c) do rem %%v\r\n"
                    "@for %%v in (d) do @echo %%v\r\n",
                    "\nC:\\>for %v in (a b) do echo %v\n\nC:\\>echo a\na\n\nC:\\>echo b\nb\n"
                    "\nC:\\>rem c\nd\n"},
        CommandCase{"ForEndsAtAGoto",
                    "@for %%v in (a b) do @goto out\r\n@echo skipped\r\n:out\r\n@echo out\r\n",
                    "out\n"},
        CommandCase{"ShiftMovesTheParameters",
                    "@call \"My Games\\RUN.BAT\" a b\r\n@echo %0\r\n@shift\r\n@echo [%0]\r\n"
                    "@shift\r\n@echo [%0]\r\n",
                    "run [a] [b]\nT.BAT\n[]\n[]\n"},
        CommandCase{"TypeWritesTheBytes", "@type A.TXT\r\n@TYPE \"b.txt\" a.txt\r\n",
                    "one\r\ntwo\r\none\r\n"},
        CommandCase{"TypeOfWhatIsNoFile", "@type NONE.TXT\r\n@type SUB\r\n@type\r\n",
                    "File not found\nAccess denied\nRequired parameter missing\n"},
        CommandCase{"DelOfNothing", "@del NONE.TXT\r\n@del *.DOC\r\n@erase SUB\r\n@del\r\n",
                    "File not found\nFile not found\nFile not found\n"
                    "Required parameter missing\n"},
        CommandCase{"RemRunsNothing", "@rem | touch X\r\n@REM > OUT.TXT\r\n@rem %%1 ; $x\r\n", ""},
        CommandCase{"ClsWritesNothingToAFile", "@cls\r\n@echo after\r\n", "after\n"},
        CommandCase{"QuotedNamesInCdCallAndIfExist",
                    "@if exist \"My Games\\RUN.BAT\" echo exists\r\n"
                    "@call \"my games\\run.bat\" \"x y\" z\r\n@cd \"My Games\"\r\n@cd\r\n"
                    "@\"RUN.BAT\" last\r\n",
                    "exists\nrun [\"x y\"] [z]\nC:\\My Games\nrun [last] []\n"}));

TEST_F(DosCommandTest, DelRemovesFilesThatMatchNeverFolders) {
  Write(C("Sub/Y.TXT"), "");
  Write(C("Sub/Keep.doc"), "");
  // The folder's own name matches *.txt too; both it and the file inside must stay.
  Write(C("Sub/Deep.TXT/Z.TXT"), "");
  EXPECT_EQ(Run("@del sub\\*.txt\r\n@erase \"my games\\run.bat\" b.txt\r\n@del NOTES\r\n"), "");
  for (const char* gone : {"Sub/X.TXT", "Sub/Y.TXT", "My Games/RUN.BAT", "b.txt", "NOTES"}) {
    EXPECT_FALSE(std::filesystem::exists(C(gone))) << gone;
  }
  for (const char* kept : {"Sub/Keep.doc", "Sub/Deep.TXT/Z.TXT", "A.TXT"}) {
    EXPECT_TRUE(std::filesystem::exists(C(kept))) << kept;
  }
}

TEST_F(DosCommandTest, TypeWritesToAFileOrAPipe) {
  EXPECT_EQ(Run("@type A.TXT > C.TXT\r\n@type b.txt NONE.TXT >>c.txt\r\n"
                "@type A.TXT b.txt | tr a-z A-Z > UPPER.TXT\r\n@type A.TXT >\r\n"),
            "File not found\nSyntax error\n");
  EXPECT_EQ(Read(C("C.TXT")), "one\r\ntwo\r\n");
  EXPECT_EQ(Read(C("UPPER.TXT")), "ONE\r\nTWO\r\n");
}

TEST_F(DosCommandTest, ExitEndsEveryBatchWithItsStatus) {
  Write(C("INNER.BAT"), "@exit 3\r\n@echo never\r\n");
  EXPECT_EQ(Run("@sh -c \"exit 4\"\r\n@call INNER.BAT\r\n@echo never\r\n"), "");
  EXPECT_EQ(session_.lastStatus, 3);
}

TEST_F(DosCommandTest, ExitAloneKeepsTheLastStatus) {
  Run("@sh -c \"exit 4\"\r\n@exit\r\n@true\r\n");
  EXPECT_EQ(session_.lastStatus, 4);
}

TEST_F(DosCommandTest, SetIsSeenByProgramsAndListed) {
  Run("@set VELTRO_TEST_SET=for the child\r\n@printenv VELTRO_TEST_SET > CHILD.TXT\r\n");
  EXPECT_EQ(Read(C("CHILD.TXT")), "for the child\n");
  // The line break before the name makes sure that it starts a line of the list.
  EXPECT_NE(Run("@set\r\n").find("\nVELTRO_TEST_SET=for the child\n"), std::string::npos);
}

// The batches that veltro writes hold item commands: their percent signs are the programs'.
TEST_F(DosCommandTest, PercentSignsInVeltrosOwnBatchesPassThrough) {
  const std::string line = "@echo 50% off %1 %%d %NOTES%\r\n";
  Write(elsewhere_.path() / "MAIN.bat", line);
  Write(C("MAIN.bat"), line);
  // Both batches have the same name and text; only the folder set here makes the first one
  // veltro's own.
  session_.batchFolder.root = elsewhere_.path();
  EXPECT_EQ(RunFile(elsewhere_.path() / "MAIN.bat"), "50% off %1 %%d %NOTES%\n");
  // The first run's line is still in the text. In the second, "% off %" names a variable without a
  // value and vanishes, which leaves 50 followed by 1; %%d becomes %d and %NOTES% is empty, giving
  // "501 %d ".
  EXPECT_EQ(RunFile(C("MAIN.bat")), "50% off %1 %%d %NOTES%\n501 %d \n");
}

// A loop that goes on while its item batch is there, and an item that deletes itself.
TEST_F(DosCommandTest, ALoopWhoseItemBatchDeletesItselfEnds) {
  Write(C("B.BAT"), "@echo item>> LOG\r\n@del B.BAT\r\n");
  // B.BAT is gone when its next line is due, which gives the message and returns to the caller.
  // There "if exist" fails, so the loop ends after one pass and LOG holds a single item.
  EXPECT_EQ(Run("@echo off\r\n:again\r\ncall B.BAT\r\nif exist B.BAT goto again\r\necho done\r\n"),
            "Batch file missing (B.BAT)\ndone\n");
  EXPECT_EQ(Read(C("LOG")), "item\r\n");
}

}  // namespace
}  // namespace veltro::batch
