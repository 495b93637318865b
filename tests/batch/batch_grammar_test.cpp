#include <gtest/gtest.h>

#include "batch/batch_fixture.h"

namespace veltro::batch {
namespace {

// `console` is the whole expected output, not a part of it, so an empty string demands silence.
// `name` serves only to tell cases apart in messages.
struct ConsoleCase {
  std::string name;
  std::string batch;
  std::string console;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConsoleCase.
void PrintTo(const ConsoleCase& consoleCase, std::ostream* out) {
  *out << consoleCase.name;
}

// GoogleTest builds a new fixture for each case, so an `echo off` or a changed directory cannot
// reach the next one.
class ConsoleTest : public BatchTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(ConsoleTest, WritesExactlyThis) {
  EXPECT_EQ(Run(GetParam().batch), GetParam().console);
}

// An echoed command comes after an empty line and the prompt: "echo hello" gives "\nC:\>echo
// hello\n" and then its own "hello\n". A label is compared by its first word, so `goto :The_End`
// finds ":THE_END now". `cd ..\..\SUB` from C:\SUB drops the step above the root and arrives at
// C:\SUB again. After an unmapped drive the prompt still shows C:, and a bad command lets the next
// line run, whereas a missing label ends the batch.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleTest,
    ::testing::Values(
        ConsoleCase{"EchoOnShowsThePromptAndTheCommand", "echo hello\r\n",
                    "\nC:\\>echo hello\nhello\n"},
        ConsoleCase{"AtKeepsALineFromBeingEchoed", "@echo hello\r\n", "hello\n"},
        ConsoleCase{"EchoOffSilencesTheLinesAfterIt", "@echo off\r\necho hi\r\nrem x\r\n", "hi\n"},
        ConsoleCase{"EchoOnAgain", "@echo off\r\necho on\r\nrem x\r\n", "\nC:\\>rem x\n"},
        ConsoleCase{"EchoAloneTellsTheState", "@ECHO OFF\r\nEcHo\r\necho on\r\n@echo\r\n",
                    "ECHO is off\nECHO is on\n"},
        ConsoleCase{"EchoDotIsAnEmptyLine", "@echo.\r\n@echo.text\r\n", "\ntext\n"},
        ConsoleCase{"EchoKeepsTheBlanksOfItsText", "@echo  a  b \r\n", " a  b \n"},
        ConsoleCase{"EchoOfACp437TextShowsItsUnicode", "@echo \xE0\xCD\r\n", "α═\n"},
        ConsoleCase{"LabelsAndEmptyLinesAreNeverEchoed", ":top\r\n\r\n   \r\n:: note\r\n", ""},
        ConsoleCase{"BlanksInFrontOfTheAtAndTheCommand", "   @  echo x\r\n", "x\n"},
        ConsoleCase{"RemDoesNothing", "@rem echo x\r\n@REM\r\n", ""},
        ConsoleCase{"LinesEndingInALoneLineFeed", "@echo a\n@echo b\n", "a\nb\n"},
        ConsoleCase{"ALastLineWithoutALineEnd", "@echo a\r\n@echo b", "a\nb\n"},
        ConsoleCase{"TheEndOfFileCharacterEndsTheBatch", "@echo a\r\n\x1a@echo b\r\n", "a\n"},
        ConsoleCase{"GotoJumpsForward", "@goto end\r\n@echo skipped\r\n:end\r\n@echo done\r\n",
                    "done\n"},
        ConsoleCase{"GotoLabelsInEitherCaseAndWithAColon",
                    "@goto :The_End\r\n@echo skipped\r\n:THE_END now\r\n@echo done\r\n", "done\n"},
        ConsoleCase{"GotoAMissingLabelEndsTheBatch", "@goto nowhere\r\n@echo after\r\n",
                    "Label not found\n"},
        ConsoleCase{"PauseAsksForAKey", "@pause\r\n", "Press any key to continue . . .\n"},
        ConsoleCase{"AnUnmappedDriveIsInvalid", "@q:\r\n@echo on\r\nrem x\r\n",
                    "Invalid drive specification\n\nC:\\>rem x\n"},
        ConsoleCase{"AMissingDirectoryIsInvalid", "@cd \\nowhere\r\n@cd\r\n",
                    "Invalid directory\nC:\\\n"},
        ConsoleCase{"CdAboveTheRootStaysThereSilently",
                    "@cd ..\r\n@cd..\r\n@cd ..\\..\r\n@cd \\..\r\n@cd\r\n", "C:\\\n"},
        ConsoleCase{"CdClimbsNoHigherThanTheRoot",
                    "@mkdir SUB\r\n@cd sub\r\n@cd ..\\..\\SUB\r\n@cd\r\n@cd ..\\..\r\n@cd\r\n",
                    "C:\\SUB\nC:\\\n"},
        ConsoleCase{"AMissingProgramWithAPathIsABadCommand",
                    "@\\NO\\SUCH.EXE\r\n@c:\\NOPE\r\n@NOPE.EXE x\r\n@echo after\r\n",
                    "Bad command or file name\nBad command or file name\n"
                    "Bad command or file name\nafter\n"},
        ConsoleCase{"AMissingNameWithCp437LettersIsABadCommand",
                    "@GAMES\xE0.bat\r\n@GAMES\xE0\r\n@\xE0\xE0 x > OUT.TXT\r\n@echo after\r\n",
                    "Bad command or file name\nBad command or file name\n"
                    "Bad command or file name\nafter\n"},
        ConsoleCase{"AProgramOnAnUnmappedDriveIsABadCommand", "@D:\\GAMES\\P.EXE\r\n",
                    "Bad command or file name\n"},
        ConsoleCase{"CallOfAMissingBatch", "@call NOPE.BAT\r\n@echo after\r\n",
                    "Bad command or file name\nafter\n"}));

TEST_F(BatchTest, PauseWaitsForOneKey) {
  // The fixture's key callback only counts and returns at once, so the test cannot hang on a key.
  Run("@pause\r\n");
  EXPECT_EQ(keysWaitedFor_, 1);
}

TEST_F(BatchTest, GotoBackwardsLoopsUntilTheConditionHolds) {
  // The first pass prints x, finds no DONE, creates it and jumps back; the second prints x and
  // leaves through `out`. That makes two x before the end.
  EXPECT_EQ(Run(":again\r\n@echo x\r\n@if exist DONE goto out\r\n@touch DONE\r\n@goto AGAIN\r\n"
                ":out\r\n@echo end\r\n"),
            "x\nx\nend\n");
}

TEST_F(BatchTest, IfExistFindsFilesAndFoldersInEitherCase) {
  Write(C("Sub/Data.txt"), "");
  // `nul` exists inside a folder and on its own but not below a file, so "file-nul" is missing
  // from the output.
  EXPECT_EQ(Run("@if exist sub\\DATA.TXT echo file\r\n"
                "@if exist SUB echo folder\r\n"
                "@if not exist SUB echo no-folder\r\n"
                "@if exist sub\\nul echo folder-nul\r\n"
                "@if exist sub\\data.txt\\nul echo file-nul\r\n"
                "@if exist nul echo nul\r\n"
                "@if exist nothing.txt echo nothing\r\n"
                "@IF NOT EXIST nothing.txt ECHO no-nothing\r\n"
                "@if exist c:\\sub\\data.txt echo with-drive\r\n"),
            "file\nfolder\nfolder-nul\nnul\nno-nothing\nwith-drive\n");
}

TEST_F(BatchTest, IfExistMatchesWildcardsAgainstFilesOnly) {
  Write(C("Sub/Data.txt"), "");
  Write(C("Sub/Deeper/Notes.Txt"), "");
  Write(C("Sub/README"), "");
  // `deep*` fits only the folder Deeper and `*.doc` fits nothing, so both stay silent. `d?t?.*`
  // fits Data.txt: D, a, t, a, then the extension. `c:sub\deeper` has no leading backslash and
  // starts from the current directory of C:. The root holds T.BAT and Sub but no .txt file, which
  // makes the last line print.
  EXPECT_EQ(Run("@if exist sub\\*.TXT echo txt\r\n"
                "@if exist sub\\d?t?.* echo question\r\n"
                "@if exist sub\\*.doc echo doc\r\n"
                "@if exist sub\\deep* echo folder\r\n"
                "@if exist sub\\READ?? echo no-extension\r\n"
                "@if exist c:sub\\deeper\\*.* echo deeper\r\n"
                "@if exist nowhere\\*.* echo nowhere\r\n"
                "@if not exist *.txt echo none-here\r\n"),
            "txt\nquestion\nno-extension\ndeeper\nnone-here\n");
}

TEST_F(BatchTest, ARedirectedEchoWritesItsFile) {
  std::filesystem::create_directories(C("Sub"));
  EXPECT_EQ(
      Run("@cd sub\r\n@echo one> OUT.TXT\r\n@echo two >>OUT.TXT\r\n@echo. | cat >> OUT.TXT\r\n"),
      "");
  // The blank before `>>` belongs to the text, hence "two ". A redirected echo ends its line with
  // CR LF, but one sent through a pipe passes a bare line feed to `cat`.
  EXPECT_EQ(Read(C("Sub/OUT.TXT")), "one\r\ntwo \r\n\n");
}

TEST_F(BatchTest, AChildsExitStatusDoesNotStopTheBatch) {
  EXPECT_EQ(Run("@false\r\n@sh -c \"exit 3\"\r\n@echo after\r\n"), "after\n");
}

TEST_F(BatchTest, EchoedCommandsShowTheCurrentDirectory) {
  std::filesystem::create_directories(C("Games/New"));
  // The prompt takes the spelling of the folders on disk, not that of the `cd` command.
  EXPECT_EQ(Run("@cd games\\new\r\nrem x\r\n"), "\nC:\\Games\\New>rem x\n");
}

}  // namespace
}  // namespace veltro::batch
