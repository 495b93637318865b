#include <gtest/gtest.h>

#include <cstdlib>

#include "batch/batch_fixture.h"
#include "platform/running_batches.h"

namespace veltro::batch {
namespace {

TEST_F(BatchTest, AnEchoRedirectedToAFileWritesItsTextAsItStands) {
  std::filesystem::create_directories(C("Sub"));
  // The blank before > belongs to the text, hence "panic \r\n". note.txt appends to NOTE.TXT, as
  // case does not count, and a missing folder gives another message than a target that is itself a
  // folder.
  EXPECT_EQ(
      Run("@cd sub\r\n@echo Don't panic > NOTE.TXT\r\n@echo \"quoted\" (x) * ? >> note.txt\r\n"
          "@echo \xE0 > c:\\ALPHA.TXT\r\n@echo x > \\NOWHERE\\F.TXT\r\n@echo x > \\SUB\r\n"),
      "Path not found (\\NOWHERE\\F.TXT)\nPath/File access error (\\SUB)\n");
  EXPECT_EQ(Read(C("Sub/NOTE.TXT")), "Don't panic \r\n\"quoted\" (x) * ? \r\n");
  EXPECT_EQ(Read(C("ALPHA.TXT")), "α \r\n");
}

TEST_F(BatchTest, AnEchoPipedFeedsItsTextToTheCommand) {
  // In a shell the apostrophe would open a quote that never closes, so the text must reach tr as
  // input and not as part of a shell command.
  EXPECT_EQ(Run("@echo Don't panic | tr a-z A-Z > UPPER.TXT\r\n"), "");
  EXPECT_EQ(Read(C("UPPER.TXT")), "DON'T PANIC\n");
}

TEST_F(BatchTest, EchoAndCdInShellSyntaxRunInTheShellFromALaunchBatch) {
  std::filesystem::create_directories(C("Sub"));
  RunLaunchBatch(
      "@cd Sub && pwd > WHERE.TXT; echo two >> WHERE.TXT\r\n"
      "@echo $((1+2)) > SUM.TXT && echo done >> SUM.TXT\r\n@cd /\r\n@cd\r\n");
  EXPECT_EQ(Read(C("Sub/WHERE.TXT")), std::filesystem::canonical(C("Sub")).string() + "\ntwo\n");
  EXPECT_EQ(Read(C("SUM.TXT")), "3\ndone\n");
  EXPECT_EQ(session_.drives.CurrentPath('C'), "C:\\");
}

// In a batch file on a drive, echo prints its text whatever it holds, also what a variable
// brought in, and cd takes only DOS's folders.
TEST_F(BatchTest, EchoAndCdInShellSyntaxAreDosInABatchOnADrive) {
  setenv("VELTRO_TEST_P", "C:\\A;D:\\B", 1);
  EXPECT_EQ(Run("@echo a;b\r\n@echo Price: $5 each\r\n@echo path is %VELTRO_TEST_P%\r\n"
                "@echo `date` && x\r\n@echo Note; read this line\r\n@cd /tmp\r\n@cd ~\r\n"),
            "a;b\nPrice: $5 each\npath is C:\\A;D:\\B\n`date` && x\nNote; read this line\n"
            "Invalid directory\nInvalid directory\n");
  unsetenv("VELTRO_TEST_P");
  EXPECT_EQ(session_.drives.CurrentPath('C'), "C:\\");
}

TEST_F(BatchTest, AMalformedIfForOrSetSaysSyntaxErrorAndTheBatchGoesOn) {
  EXPECT_EQ(Run("@if exist\r\n@if errorlevel x echo y\r\n@for %%a in (1 2) echo %%a\r\n"
                "@set -e\r\n@echo goes on\r\n"),
            "Syntax error\nSyntax error\nSyntax error\nSyntax error\ngoes on\n");
  EXPECT_EQ(session_.lastStatus, 0);
}

// Whatever a sub-menu's name holds, the lines of its loop run veltro and the batch files
// directly: nothing reaches a shell.
TEST_F(BatchTest, TheLoopOfASubmenuWithShellCharactersInItsNameRunsNoShell) {
  for (const std::string name : {"Q;touch${IFS}P", "$(touch P)", "a>P", "`touch P`"}) {
    const std::string submenu = name + "\xE0";
    const std::string hostSubmenu = name + "\xCE\xB1";
    // The batch tests for a name with a second α, for which there is no file, so the loop makes
    // one pass and logs one line.
    Write(C(hostSubmenu + ".bat"), ":ravix\r\n@echo off\r\nc:\\veltro " + submenu +
                                       "\xE0\r\nif exist " + submenu + "\xE0.bat call " + submenu +
                                       "\xE0.bat\r\nif exist " + submenu +
                                       "\xE0.bat goto ravix\r\n");
    Write(C("MAIN.bat"), submenu + ".bat\r\nC:\r\nCD \\\r\n");
    std::filesystem::remove(C("VELTRO.LOG"));
    Run("@call MAIN.bat\r\n");
    EXPECT_EQ(Read(C("VELTRO.LOG")), hostSubmenu + "α\n") << name;
    for (const auto& entry : std::filesystem::directory_iterator(drive_.path())) {
      // Each of the four names would create P in this folder if a shell read it.
      EXPECT_NE(entry.path().filename(), "P") << name;
    }
  }
}

TEST_F(BatchTest, TheVeltroLineGetsItsArgumentsAsTheyStand) {
  Run("@c:\\veltro A;touch${IFS}P $(touch Q) `touch R` >S\r\n");
  EXPECT_EQ(Read(C("VELTRO.LOG")), "A;touch${IFS}P $(touch Q) `touch R` >S\n");
  // The two entries are T.BAT, which holds the batch, and VELTRO.LOG. A shell would have added P,
  // Q, R or S.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive_.path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(BatchTest, TheStatusIsThatOfTheLastProgram) {
  Run("@sh -c \"exit 3\"\r\n@echo built-ins keep it\r\n");
  EXPECT_EQ(session_.lastStatus, 3);
  Run("@false\r\n@true\r\n");
  EXPECT_EQ(session_.lastStatus, 0);
  Run("@NOPE.EXE\r\n");
  EXPECT_EQ(session_.lastStatus, 127);
}

TEST_F(BatchTest, AFailingProgramIsToldAndWaitsForAKey) {
  session_.pauseOnError = true;
  EXPECT_EQ(Run("@true\r\n@sh -c \"exit 3\"\r\n@NOPE.EXE x\r\n@echo after\r\n"),
            "\"sh -c \"exit 3\"\" ended with status 3. Press any key to continue . . .\n"
            "Bad command or file name\n"
            "\"NOPE.EXE x\" ended with status 127. Press any key to continue . . .\nafter\n");
  EXPECT_EQ(keysWaitedFor_, 2);
}

TEST_F(BatchTest, AFailingProgramDoesNotWaitWithoutPauseOnError) {
  EXPECT_EQ(Run("@sh -c \"exit 3\"\r\n@echo after\r\n"), "after\n");
  EXPECT_EQ(keysWaitedFor_, 0);
}

// The loop of a menu whose launch batch it is itself: veltro refuses, and the loop must not
// start it again and again.
TEST_F(BatchTest, AFailingVeltroEndsOnlyTheBatchThatRanIt) {
  session_.pauseOnError = true;
  WriteExecutable(session_.veltroBinary, "#!/bin/sh\necho \"$1\" >> LOG\n[ \"$1\" != SUB ]\n");
  Write(C("SUB.BAT"), "@c:\\veltro SUB\r\n@echo the sub-menu loop goes on\r\n");
  EXPECT_EQ(Run("@call SUB.BAT\r\n@echo the parent goes on\r\n"),
            "\"veltro SUB\" ended with status 1. Press any key to continue . . .\n"
            "the parent goes on\n");
  EXPECT_EQ(keysWaitedFor_, 1);
  EXPECT_EQ(session_.lastStatus, 1);
  EXPECT_FALSE(session_.stopped);
}

TEST_F(BatchTest, AVeltroEndedByASignalEndsEveryBatchWithoutAPause) {
  session_.pauseOnError = true;
  Write(C("START.BAT"),
        ":ravix\r\n@echo off\r\nc:\\veltro START\r\nif exist START.bat call START.bat\r\n"
        "if exist START.bat goto ravix\r\n");
  // Killed by Ctrl+C, or ended with the status a shell gives for that.
  for (const char* end : {"kill -INT $$", "exit 130"}) {
    // SIGINT is signal 2 and 128 + 2 = 130, so both endings have to leave the same status.
    WriteExecutable(session_.veltroBinary,
                    std::string("#!/bin/sh\necho \"$1\" >> LOG\n") + end + "\n");
    session_.stopped = false;
    EXPECT_EQ(Run("@call START.BAT\r\n@echo never\r\n"), "") << end;
    EXPECT_EQ(session_.lastStatus, 130) << end;
  }
  // One START for each way of ending: neither the loop nor the caller went on.
  EXPECT_EQ(Read(C("LOG")), "START\nSTART\n");
  EXPECT_EQ(keysWaitedFor_, 0);
}

TEST_F(BatchTest, AProgramEndedByCtrlCAsksWhetherToEndTheBatches) {
  for (const bool yes : {true, false}) {
    out_.str("");
    session_.stopped = false;
    session_.confirmTerminate = [yes] { return yes; };
    Write(C("ITEM.BAT"), "@sh -c \"kill -INT $$\"\r\n@echo the item goes on\r\n");
    const std::string question = "\nTerminate batch job (Y/N)? ";
    EXPECT_EQ(Run("@call ITEM.BAT\r\n@echo the loop goes on\r\n"),
              yes ? question + "Y\n" : question + "N\nthe item goes on\nthe loop goes on\n");
  }
  EXPECT_EQ(keysWaitedFor_, 0);
}

TEST_F(BatchTest, ProgramsSeeWhichBatchFilesRun) {
  WriteExecutable(C("SHOW.SH"),
                  "#!/bin/sh\nprintf '%s|' \"$VELTRO_RUNNING_BATCHES\" | tr '\\n' + >> ENV.TXT\n");
  const std::string show = "@SHOW.SH\r\n";
  Write(C("INNER.BAT"), show + "@NEXT.BAT\r\n");
  Write(C("NEXT.BAT"), show);
  Run(show + "@call INNER.BAT\r\n" + show);
  const std::string t = C("T.BAT").string();
  EXPECT_EQ(Read(C("ENV.TXT")), t + "|" + t + "+" + C("INNER.BAT").string() + "|" + t + "+" +
                                    C("NEXT.BAT").string() + "|" + t + "|");
  EXPECT_EQ(std::getenv(platform::kRunningBatchesVariable), nullptr);
}

TEST_F(BatchTest, ParametersComeFromCallAndFromTheHandOver) {
  Write(C("SHOW.BAT"), "@echo [%0] [%1] [%2] [%3] 100%%\r\n@NEXT.BAT %2\r\n");
  Write(C("NEXT.BAT"), "@echo next %0 %1\r\n");
  // %0 is the name as the line spelled it, show.bat and not SHOW.BAT. When NEXT.BAT ends, control
  // returns to T.BAT, the caller of the batch it replaced.
  EXPECT_EQ(Run("@call show.bat one two\r\n@echo %0\r\n"),
            "[show.bat] [one] [two] [] 100%\nnext NEXT.BAT two\nT.BAT\n");
}

TEST_F(BatchTest, ABatchReplacedWhileItRunsGoesOnWithTheNewFile) {
  Write(C("NEXT.TXT"), "@mv NEXT.TXT T.BAT\r\n@echo new\r\n");
  // Both files begin with the same line, so the place reached after mv is the start of the echo
  // line in either; the new file's line must run.
  EXPECT_EQ(Run("@mv NEXT.TXT T.BAT\r\n@echo old\r\n"), "new\n");
}

}  // namespace
}  // namespace veltro::batch

namespace veltro::batch {
namespace {

// Ctrl+C at a batch's pause, and at the pause after a failed program, asks as DOS does.
TEST_F(BatchTest, ControlCAtAPauseAsksWhetherToEndTheBatches) {
  controlC_ = true;
  for (const bool yes : {true, false}) {
    session_.stopped = false;
    out_.str("");
    session_.confirmTerminate = [yes] { return yes; };
    session_.pauseOnError = true;
    Write(C("ITEM.BAT"), "@pause\r\n@echo the item goes on\r\n@false\r\n@echo after\r\n");
    const std::string question = "Press any key to continue . . .^C\nTerminate batch job (Y/N)? ";
    EXPECT_EQ(Run("@call ITEM.BAT\r\n@echo the loop goes on\r\n"),
              yes ? question + "Y\n"
                  : question + "N\nthe item goes on\n\"false\" ended with status 1. " + question +
                        "N\nafter\nthe loop goes on\n");
  }
}

}  // namespace
}  // namespace veltro::batch
