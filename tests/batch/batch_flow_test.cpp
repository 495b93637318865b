#include <gtest/gtest.h>

#include "batch/batch_fixture.h"

namespace veltro::batch {
namespace {

TEST_F(BatchTest, ACalledBatchReturnsToItsCaller) {
  Write(C("Inner.bat"), "@echo inner\r\n");
  // The second call has no extension, yet it finds Inner.bat, whose case differs as well.
  EXPECT_EQ(Run("@call INNER.BAT\r\n@echo back\r\n@CALL inner\r\n"), "inner\nback\ninner\n");
}

TEST_F(BatchTest, ABatchNamedWithoutCallTakesOverForGood) {
  Write(C("NEXT.BAT"), "@echo next\r\n");
  EXPECT_EQ(Run("@next\r\n@echo never\r\n"), "next\n");
}

// The sub-menu chain: a launch batch that a loop calls hands over to the sub-menu loop; when
// that loop ends, control is back in the loop that called the launch batch.
TEST_F(BatchTest, ABatchThatACalledBatchHandsOverToReturnsToTheFirstCaller) {
  // LAUNCH.BAT names SUBLOOP.BAT without `call`, so it is given up; the return skips it and lands
  // in T.BAT.
  Write(C("LAUNCH.BAT"), "@SUBLOOP.BAT\r\n@echo never\r\n");
  Write(C("SUBLOOP.BAT"), "@echo in the loop\r\n");
  EXPECT_EQ(Run("@call launch.bat\r\n@echo back in the top loop\r\n"),
            "in the loop\nback in the top loop\n");
}

TEST_F(BatchTest, ABatchThatDeletesItselfIsMissingAtItsNextLine) {
  Write(C("ONCE.BAT"), "@rm ONCE.BAT\r\n@echo never\r\n");
  EXPECT_EQ(Run("@call once\r\n@echo the caller goes on\r\n"),
            "Batch file missing (ONCE.BAT)\nthe caller goes on\n");
  EXPECT_FALSE(std::filesystem::exists(C("ONCE.BAT")));
}

TEST_F(BatchTest, ABatchIsReadAnewForEachLine) {
  EXPECT_EQ(Run("@sh -c \"printf '@echo added\\r\\n' >> T.BAT\"\r\n"), "added\n");
}

TEST_F(BatchTest, AMissingBatchFileEndsAtOnce) {
  EXPECT_EQ(RunFile(C("NONE.BAT")), "Batch file missing (NONE.BAT)\n");
}

TEST_F(BatchTest, ABatchThatCallsItselfForeverStops) {
  const std::string output = Run("@call T.BAT\r\n");
  EXPECT_NE(output.find("Batch files nested too deeply\n"), std::string::npos);
  // The depth must be back at zero after the refusal, because a later run on the same session
  // would otherwise start with levels already used up.
  EXPECT_EQ(session_.callDepth, 0);
}

TEST_F(BatchTest, EachDriveKeepsItsCurrentDirectory) {
  std::filesystem::create_directories(elsewhere_.path() / "Disk");
  std::filesystem::create_directories(C("Here"));
  session_.drives.Map('D', elsewhere_.path());
  // `cd c:\` is given while D: is current: it moves C: to its root without changing drives, so
  // ON_C_ROOT lands there and not in Here.
  Run("@d:\r\n@cd \\DISK\r\n@C:\r\n@cd here\r\n@touch ON_C\r\n@D:\r\n@touch ON_D\r\n"
      "@cd c:\\\r\n@C:\r\n@touch ON_C_ROOT\r\n");
  EXPECT_TRUE(std::filesystem::exists(C("Here/ON_C")));
  EXPECT_TRUE(std::filesystem::exists(elsewhere_.path() / "Disk/ON_D"));
  EXPECT_TRUE(std::filesystem::exists(C("ON_C_ROOT")));
}

TEST_F(BatchTest, CdFollowsDosSpellings) {
  std::filesystem::create_directories(C("Games/Space"));
  Write(C("Games/FILE"), "");
  // From C:\Games, `cd space\..\..` goes down one and up two, to C:\. `cd file` names a file, so
  // it is refused and the directory stays C:\Games.
  EXPECT_EQ(Run("@cd\\games\r\n@cd\r\n@CHDIR space\r\n@cd\r\n@cd..\r\n@cd\r\n@cd space\\..\\..\r\n"
                "@cd\r\n@cd games\r\n@cd file\r\n@cd\r\n@cd \\\r\n@cd\r\n@cd c:\r\n"),
            "C:\\Games\nC:\\Games\\Space\nC:\\Games\nC:\\\nInvalid directory\nC:\\Games\nC:\\\n"
            "C:\\\n");
}

TEST_F(BatchTest, TheLaunchBatchOfAnItemGoesToItsDirectoryAndBackToTheRoot) {
  WriteExecutable(C("Tools/List.exe"), "#!/bin/sh\npwd > \"$1\"\n");
  Run("@echo off\r\nCD \\TOOLS\r\nLIST.EXE WHERE.TXT\r\nC:\r\nCD \\\r\n@touch ROOT.TXT\r\n");
  EXPECT_EQ(Read(C("Tools/WHERE.TXT")), std::filesystem::canonical(C("Tools")).string() + "\n");
  EXPECT_TRUE(std::filesystem::exists(C("ROOT.TXT")));
}

// The whole sub-menu chain, with a fake veltro that plays the user: its first run on MAIN
// launches the sub-menu, its run on the sub-menu launches a program, then ESC twice.
TEST_F(BatchTest, TheSubmenuChainComesBackToTheParentAndEndsOnEsc) {
  // The fake counts its runs in COUNT; run n copies STEPn to the launch batch of its menu or,
  // without such a step, deletes that batch. Run 1 launches the sub-menu and run 2 the game; runs
  // 3 and 4 find no step, so first the inner and then the outer loop ends.
  WriteExecutable(session_.veltroBinary,
                  "#!/bin/sh\n"
                  "echo \"$1\" >> LOG\n"
                  "n=$(( $(cat COUNT 2>/dev/null || echo 0) + 1 )); echo $n > COUNT\n"
                  "if [ -f STEP$n ]; then cp STEP$n \"$1.bat\"; else rm -f \"$1.bat\"; fi\n");
  Write(C("STEP1"), "GAMES\xE0.bat\r\nC:\r\nCD \\\r\n");
  // The name on disk is UTF-8, while the batch text spells the same letter as the code page 437
  // byte E0.
  Write(C("GAMES\xCE\xB1.bat"),
        ":ravix\r\n@echo off\r\nc:\\veltro GAMES\xE0\xE0\r\n"
        "if exist GAMES\xE0\xE0.bat call GAMES\xE0\xE0.bat\r\n"
        "if exist GAMES\xE0\xE0.bat goto ravix\r\n");
  Write(C("STEP2"), "echo game>> LOG\r\nC:\r\nCD \\\r\n");
  Write(C("START.BAT"),
        ":ravix\r\n@echo off\r\nc:\\veltro MAIN\r\nif exist MAIN.bat call MAIN.bat\r\n"
        "if exist MAIN.bat goto ravix\r\n");
  EXPECT_EQ(RunFile(C("START.BAT")), "");
  // Only "game" ends in a carriage return, since the batch's own echo wrote it; the other lines
  // come from the fake's shell.
  EXPECT_EQ(Read(C("LOG")), "MAIN\nGAMESαα\ngame\r\nGAMESαα\nMAIN\n");
  EXPECT_FALSE(std::filesystem::exists(C("MAIN.bat")));
  EXPECT_FALSE(std::filesystem::exists(C("GAMES\xCE\xB1\xCE\xB1.bat")));
}

}  // namespace
}  // namespace veltro::batch
