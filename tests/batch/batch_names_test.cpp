#include <gtest/gtest.h>

#include "batch/batch_fixture.h"
#include "batch/dos_path.h"

namespace veltro::batch {
namespace {

class NamesTest : public BatchTest {
 protected:
  // A program that notes its name, its arguments and the folder it ran in, in RAN.LOG of C:.
  std::string Noting(const std::string& name) const {
    return "#!/bin/sh\necho \"" + name + " $* in ${PWD##*/}\" >> '" + C("RAN.LOG").string() + "'\n";
  }
  std::string Ran() const { return Read(C("RAN.LOG")); }
};

TEST_F(NamesTest, ImplicitExtensionsAreTriedInTheOrderComExeBatNone) {
  WriteExecutable(C("RUN.COM"), Noting("com"));
  WriteExecutable(C("run.exe"), Noting("exe"));
  WriteExecutable(C("Run.Bat"), "@echo bat\r\n");
  WriteExecutable(C("run"), Noting("none"));
  WriteExecutable(C("TWO.EXE"), Noting("exe"));
  WriteExecutable(C("two"), Noting("none"));
  WriteExecutable(C("three"), Noting("none"));
  // "run" exists with all four endings and must pick the .COM, "Two" has .EXE and none, "THREE"
  // only the bare name. Naming run.bat in full gets past the .COM.
  EXPECT_EQ(Run("@run 1\r\n@Two 2\r\n@THREE 3\r\n@run.bat\r\n"), "bat\n");
  EXPECT_EQ(Ran(), "com 1 in " + drive_.path().filename().string() + "\n" + "exe 2 in " +
                       drive_.path().filename().string() + "\n" + "none 3 in " +
                       drive_.path().filename().string() + "\n");
}

TEST_F(NamesTest, APathRunsItsProgramInTheCurrentDirectory) {
  WriteExecutable(C("Tools/Deep/Show.exe"), Noting("show"));
  std::filesystem::create_directories(C("Work"));
  // The cd makes the folder noted, Work, differ from the program's own folder, Deep. The same file
  // is then reached from the root, through the parent, and by drive letter without its extension.
  Run("@cd \\WORK\r\n@\\tools\\deep\\SHOW.EXE a b\r\n@..\\TOOLS\\deep\\show.exe c\r\n"
      "@c:\\tools\\deep\\show d\r\n");
  EXPECT_EQ(Ran(), "show a b in Work\nshow c in Work\nshow d in Work\n");
}

TEST_F(NamesTest, Cp437NamesAreTheirUnicodeOnTheHost) {
  // The host name holds α as two UTF-8 bytes, the batch line as the single byte E0. The other
  // letters differ in case as well.
  Write(C("GAMES\xCE\xB1.bat"), "@echo in the sub-menu loop\r\n");
  EXPECT_EQ(Run("@games\xE0.BAT\r\n"), "in the sub-menu loop\n");
}

TEST_F(NamesTest, VeltroIsThisInstallationsOwnUnlessTheDriveHoldsOne) {
  Run("@c:\\veltro MAIN\r\n@VELTRO.EXE GAMES\xE0\xE0\r\n@veltro\r\n");
  // The third line passes no arguments, which leaves the empty line at the end of the log.
  EXPECT_EQ(Read(C("VELTRO.LOG")), "MAIN\nGAMESαα\n\n");
  WriteExecutable(C("VELTRO"), Noting("local"));
  Run("@c:\\veltro MAIN\r\n");
  EXPECT_EQ(Ran(), "local MAIN in " + drive_.path().filename().string() + "\n");
}

TEST_F(NamesTest, OtherLinesOfALaunchBatchGoToTheShellAsTheyStand) {
  std::filesystem::create_directories(C("Sub"));
  RunLaunchBatch(
      "@cd sub\r\n@printf '%s|' \"$((1+2))\" \xE0 > OUT.TXT && echo more >> OUT.TXT\r\n"
      "@LC_ALL=C ls>LS.TXT\r\n@date >> NOTE.TXT\r\n@date >> NOTE.TXT\r\n"
      "@cat NOTE.TXT | wc -l > LINES.TXT\r\n");
  EXPECT_EQ(Read(C("Sub/OUT.TXT")), "3|α|more\n");
  EXPECT_EQ(Read(C("Sub/LS.TXT")), "LS.TXT\nOUT.TXT\n");
  EXPECT_EQ(Read(C("Sub/LINES.TXT")), "2\n");
}

TEST_F(NamesTest, AScriptWithoutAnInterpreterLineRunsInTheShell) {
  WriteExecutable(C("NOHASH.EXE"), "echo \"ran $1\" > RAN.TXT\n");
  WriteExecutable(C("plain"), "echo \"plain $1\" >> RAN.TXT\n");
  Run("@nohash one\r\n@./plain two\r\n");
  EXPECT_EQ(Read(C("RAN.TXT")), "ran one\nplain two\n");
  EXPECT_EQ(session_.lastStatus, 0);
}

TEST_F(NamesTest, ARedirectionAfterAProgramReachesTheProgram) {
  WriteExecutable(C("SAY.EXE"), "#!/bin/sh\necho \"$1\"\n");
  Run("@say hi>SAID.TXT\r\n");
  EXPECT_EQ(Read(C("SAID.TXT")), "hi\n");
}

TEST_F(NamesTest, AFolderIsNoProgram) {
  std::filesystem::create_directories(C("TOOL.EXE"));
  EXPECT_EQ(Run("@TOOL.EXE\r\n"), "Bad command or file name\n");
}

struct PathCase {
  std::string dosPath;
  ResolvedPath::Status status;
  // Below the drive's root in the host's spelling, empty for the root itself; compared only when
  // the status is kFound.
  std::string relative;
};

void PrintTo(const PathCase& pathCase, std::ostream* out) {
  *out << "path \"" << pathCase.dosPath << "\"";
}

class ResolveDosPathTest : public BatchTest, public ::testing::WithParamInterface<PathCase> {
 protected:
  ResolveDosPathTest() {
    Write(C("Games/Space/P.EXE"), "");
    Write(elsewhere_.path() / "Disk/X", "");
    session_.drives.Map('a', elsewhere_.path());
    // Paths on C: without a leading backslash start in Games; A: stays at its root, so a:disk
    // finds Disk.
    session_.drives.SetDirectory('C', "Games");
  }
};

TEST_P(ResolveDosPathTest, FindsTheHostNameOfEachPart) {
  const ResolvedPath found = ResolveDosPath(session_.drives, GetParam().dosPath);
  EXPECT_EQ(found.status, GetParam().status);
  if (found.status == ResolvedPath::Status::kFound) {
    EXPECT_EQ(found.relative.string(), GetParam().relative);
  }
}

// From Games, ".." is the root and a further ".." stays there. A forward slash separates nothing,
// so Space/P.EXE is not found although the file exists, and P.EXE\X fails because P.EXE is a file.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResolveDosPathTest,
    ::testing::Values(PathCase{"SPACE\\p.exe", ResolvedPath::Status::kFound, "Games/Space/P.EXE"},
                      PathCase{"\\GAMES", ResolvedPath::Status::kFound, "Games"},
                      PathCase{"\\", ResolvedPath::Status::kFound, ""},
                      PathCase{"..", ResolvedPath::Status::kFound, ""},
                      PathCase{"..\\..", ResolvedPath::Status::kFound, ""},
                      PathCase{"\\..\\GAMES", ResolvedPath::Status::kFound, "Games"},
                      PathCase{"..\\GAMES\\..", ResolvedPath::Status::kFound, ""},
                      PathCase{".\\space\\.\\", ResolvedPath::Status::kFound, "Games/Space"},
                      PathCase{"c:space", ResolvedPath::Status::kFound, "Games/Space"},
                      PathCase{"A:\\disk\\x", ResolvedPath::Status::kFound, "Disk/X"},
                      PathCase{"a:disk", ResolvedPath::Status::kFound, "Disk"},
                      PathCase{"B:\\X", ResolvedPath::Status::kInvalidDrive, ""},
                      PathCase{"SPACE\\Q.EXE", ResolvedPath::Status::kNotFound, ""},
                      PathCase{"Space/P.EXE", ResolvedPath::Status::kNotFound, ""},
                      PathCase{"SPACE\\P.EXE\\X", ResolvedPath::Status::kNotFound, ""},
                      PathCase{"", ResolvedPath::Status::kNotFound, ""}));

}  // namespace
}  // namespace veltro::batch
