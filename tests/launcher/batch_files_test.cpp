#include "launcher/batch_files.h"

#include <gtest/gtest.h>

#include "launcher/item_file.h"

#include "platform/running_batches.h"
#include "platform/stop.h"
#include "support/environment.h"
#include "support/host_folder.h"
#include "support/menu_text_printer.h"

namespace veltro::launcher {
namespace {

// The byte that marks a sub-menu when it ends a command. The cast is needed because 224 does not
// fit a signed char. On the host's disk the same character is spelled in UTF-8, as the two bytes
// CE B1.
const Text kAlpha(1, static_cast<char>(224));

// A command and the whole launch batch expected for it, in order. The closing "C:" and "CD \" are
// written out in the table's rows, so a change to the way back to the menu shows up there.
struct BatchCase {
  Text command;
  std::vector<Text> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BatchCase. A failing case is then reported by its command.
void PrintTo(const BatchCase& batchCase, std::ostream* out) {
  *out << "command \"" << batchCase.command << "\"";
}

class LaunchBatchLinesTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(LaunchBatchLinesTest, WritesTheseLinesAndNothingElse) {
  // Compares whole vectors, so a line that is missing, added or out of order fails the case.
  EXPECT_EQ(LaunchBatchLines(GetParam().command), GetParam().lines);
}

// The rows of the table of launch batches, then the edge cases around them.
INSTANTIATE_TEST_SUITE_P(
    Commands, LaunchBatchLinesTest,
    ::testing::Values(
        BatchCase{"A:\\DIR\\PROG.EXE X", {"A:", "CD \\DIR", "PROG.EXE X", "C:", "CD \\"}},
        BatchCase{"a:\\TOOLS\\T.COM", {"a:", "CD \\TOOLS", "T.COM", "C:", "CD \\"}},
        BatchCase{"C:\\DOS\\EDIT.COM", {"CD \\DOS", "EDIT.COM", "C:", "CD \\"}},
        BatchCase{"C:\\A\\B\\C.EXE", {"CD \\A", "B\\C.EXE", "C:", "CD \\"}},
        BatchCase{"WP", {"WP", "C:", "CD \\"}},
        BatchCase{"\\UTIL\\X.EXE", {"CD \\", "UTIL\\X.EXE", "C:", "CD \\"}},
        BatchCase{"C:DIR\\X", {"CD \\DIR", "X", "C:", "CD \\"}},
        BatchCase{"GAMES" + kAlpha, {"GAMES" + kAlpha + ".bat", "C:", "CD \\"}},
        BatchCase{"c:\\X.EXE", {"X.EXE", "C:", "CD \\"}},
        BatchCase{"b:\\X.EXE", {"b:", "X.EXE", "C:", "CD \\"}}, BatchCase{"", {"", "C:", "CD \\"}},
        BatchCase{"C:WP", {"WP", "C:", "CD \\"}}, BatchCase{"C:", {"", "C:", "CD \\"}},
        BatchCase{"D:\\GAMES\\P.EXE", {"D:", "CD \\GAMES", "P.EXE", "C:", "CD \\"}},
        BatchCase{"z:RUN", {"z:", "RUN", "C:", "CD \\"}},
        BatchCase{"1:\\X.EXE", {"X.EXE", "C:", "CD \\"}},
        BatchCase{"AB\\X.EXE", {"CD \\AB", "X.EXE", "C:", "CD \\"}},
        BatchCase{":", {":", "C:", "CD \\"}},
        BatchCase{"C:\\DIR\\GAMES" + kAlpha, {"CD \\DIR", "GAMES" + kAlpha, "C:", "CD \\"}},
        BatchCase{"ls -l /tmp", {"ls -l /tmp", "C:", "CD \\"}},
        // A batch file is called, so that it comes back to the last two lines.
        BatchCase{"C:\\UTIL\\Y.BAT", {"CD \\UTIL", "CALL Y.BAT", "C:", "CD \\"}},
        BatchCase{"D:\\GAMES\\X.bat 1 2", {"D:", "CD \\GAMES", "CALL X.bat 1 2", "C:", "CD \\"}},
        BatchCase{"LISTING.BAT", {"CALL LISTING.BAT", "C:", "CD \\"}},
        BatchCase{"\\A\\B\\Run.Bat x", {"CD \\", "CALL A\\B\\Run.Bat x", "C:", "CD \\"}},
        BatchCase{"RUN.BATCH", {"RUN.BATCH", "C:", "CD \\"}},
        BatchCase{"echo X.BAT", {"echo X.BAT", "C:", "CD \\"}},
        BatchCase{".BAT", {"CALL .BAT", "C:", "CD \\"}},
        // Only the first word is split: the parameters' backslashes reach the program whole.
        BatchCase{"WP C:\\DOC\\A.TXT", {"WP C:\\DOC\\A.TXT", "C:", "CD \\"}},
        BatchCase{"C:\\WP\\WP.EXE C:\\DOC\\A.TXT",
                  {"CD \\WP", "WP.EXE C:\\DOC\\A.TXT", "C:", "CD \\"}},
        BatchCase{"printf \"a\\n\" > OUT.TXT", {"printf \"a\\n\" > OUT.TXT", "C:", "CD \\"}},
        BatchCase{"echo \"b a\" 'c d' | tr ' ' '\\n' | sort; read x",
                  {"echo \"b a\" 'c d' | tr ' ' '\\n' | sort; read x", "C:", "CD \\"}},
        BatchCase{"RUN.BAT \\X", {"CALL RUN.BAT \\X", "C:", "CD \\"}},
        BatchCase{"GAMES" + kAlpha + " \\X", {"GAMES" + kAlpha + " \\X.bat", "C:", "CD \\"}},
        // Only a blank ends the first word.
        BatchCase{"A\tB\\C", {"CD \\A\tB", "C", "C:", "CD \\"}},
        BatchCase{" \\X", {" \\X", "C:", "CD \\"}}));

// The loop starts veltro with the name and one more mark: for GAMES plus one mark, the menu is
// GAMES plus two, and its launch batch is that name with ".bat". After veltro ends, the loop calls
// this batch if it exists, then jumps back to the label only if it still exists. Without the batch
// both tests fail and the loop runs off its end, back to its caller.
TEST(SubmenuLoopBatchLinesTest, LoopsOnTheSubmenuUntilItsLaunchBatchIsGone) {
  const Text m = "GAMES" + kAlpha + kAlpha;
  EXPECT_EQ(SubmenuLoopBatchLines("GAMES" + kAlpha),
            (std::vector<Text>{":ravix", "@echo off", "c:\\veltro " + m,
                               "if exist " + m + ".bat call " + m + ".bat",
                               "if exist " + m + ".bat goto ravix"}));
}

// A drive prefix is any one character followed by a colon, even "?", and a backslash right behind
// it goes too: "A:\DIR\X" loses three characters, "A:DIR\X" two. "AB\X.EXE" has no colon in second
// place, and "A" is too short to have one, so both come back whole.
TEST(CommandWithoutDriveTest, DropsOnlyADrivePrefix) {
  EXPECT_EQ(CommandWithoutDrive("A:\\DIR\\X"), "DIR\\X");
  EXPECT_EQ(CommandWithoutDrive("A:DIR\\X"), "DIR\\X");
  EXPECT_EQ(CommandWithoutDrive("AB\\X.EXE"), "AB\\X.EXE");
  EXPECT_EQ(CommandWithoutDrive("A"), "A");
  EXPECT_EQ(CommandWithoutDrive("?:\\X"), "X");
}

// The menu name is taken as it is; an empty one gives a bare extension, not an error.
TEST(LaunchBatchNameTest, IsTheMenuNameFollowedByBat) {
  EXPECT_EQ(LaunchBatchName("MAIN"), "MAIN.bat");
  EXPECT_EQ(LaunchBatchName(""), ".bat");
}

// The old file is longer than the new one, so a write that did not truncate it would leave a tail
// of old lines for the loop to run.
TEST(WriteLaunchBatchesTest, ReplacesAnEarlierLaunchBatchWholly) {
  testing::HostFolder folder;
  folder.WriteFile("MAIN.bat", "a much longer launch batch of an earlier run\r\nCD \\\r\n");
  WriteLaunchBatches(folder.files(), "MAIN", "WP");
  EXPECT_EQ(folder.ReadFile("MAIN.bat"), "WP\r\nC:\r\nCD \\\r\n");
}

// The launch batch changes to DIR and then names the sub-menu alone, while the loop batch is
// stored under DIR and its own lines keep the path "DIR\GAMES" with the mark. Only the drive is
// dropped from that path.
TEST(WriteLaunchBatchesTest, ASubmenuWithADirectoryStillGetsItsLoopBatch) {
  testing::HostFolder folder;
  // A backslash separates folders: the loop batch goes into the folder DIR.
  std::filesystem::create_directory(folder.path() / "DIR");
  const Text submenu = "DIR\\GAMES" + kAlpha;
  WriteLaunchBatches(folder.files(), "MAIN", "C:\\" + submenu);
  EXPECT_EQ(folder.files().Read("MAIN.bat"), "CD \\DIR\r\nGAMES" + kAlpha + "\r\nC:\r\nCD \\\r\n");
  EXPECT_EQ(folder.files().Read("DIR/GAMES" + kAlpha + ".bat"),
            platform::CrLfLines(SubmenuLoopBatchLines(submenu)));
}

// Counts the folder's entries instead of looking for one name, so a stray file under an unexpected
// name is caught as well. The one entry is MAIN.bat.
TEST(WriteLaunchBatchesTest, AnOrdinaryCommandWritesNoLoopBatch) {
  testing::HostFolder folder;
  WriteLaunchBatches(folder.files(), "MAIN", "C:\\DOS\\EDIT.COM");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// The folder the loop hands veltro for its batch files, and the menu's folder, both watched.
class BatchFolderTest : public ::testing::Test {
 protected:
  // The folders are members and so exist before this body runs, which lets it pass on the path of
  // private_.
  BatchFolderTest() {
    testing::SetEnvironment(platform::kBatchFolderVariable, private_.path().string());
  }
  // The environment belongs to the whole process; a value left set would send the batch files of
  // later tests to this test's folder.
  ~BatchFolderTest() override { testing::UnsetEnvironment(platform::kBatchFolderVariable); }

  // Reads through HostFiles so that a name holding byte 224 finds the file whose name on disk is
  // in UTF-8.
  std::string PrivateFile(const std::string& name) const {
    return std::string(platform::HostFiles(private_.path()).Read(name).view());
  }
  // Counts recursively and includes folders, so a file hidden in a new subfolder, or an empty
  // subfolder left behind, changes the number.
  size_t EntriesOf(const std::filesystem::path& folder) const {
    return static_cast<size_t>(std::distance(std::filesystem::recursive_directory_iterator(folder),
                                             std::filesystem::recursive_directory_iterator()));
  }

  testing::TemporaryFolder private_;
  testing::HostFolder folder_;
};

// MAIN.bat exists in the menu's folder beforehand and must survive both the write and the delete.
// MENUS is not created here, so writing the loop batch has to make that subfolder in the loop's
// folder.
TEST_F(BatchFolderTest, BatchFilesGoToTheLoopsFolderAndMenuFilesStay) {
  folder_.WriteFile("MAIN.bat", "of another loop\r\n");
  const Text submenu = "MENUS\\GAMES" + kAlpha;
  WriteLaunchBatches(folder_.files(), "MAIN", submenu);
  EXPECT_EQ(PrivateFile("MAIN.bat"), platform::CrLfLines(LaunchBatchLines(submenu)));
  EXPECT_EQ(PrivateFile("MENUS/GAMES" + kAlpha + ".bat"),
            platform::CrLfLines(SubmenuLoopBatchLines(submenu)));
  EXPECT_EQ(folder_.ReadFile("MAIN.bat"), "of another loop\r\n");
  EXPECT_EQ(EntriesOf(folder_.path()), 1u);

  // Deleting must look in the same folder as writing did, or it would remove another loop's batch
  // and leave its own to be run again.
  DeleteLaunchBatch(folder_.files(), "MAIN", RunningBatch::kRefuse);
  EXPECT_FALSE(std::filesystem::exists(private_.path() / "MAIN.bat"));
  EXPECT_EQ(folder_.ReadFile("MAIN.bat"), "of another loop\r\n");
}

// Beside the launch batch lies its item file, which goes with it; a launch batch that is
// running keeps its own.
TEST_F(BatchFolderTest, TheLaunchBatchHasItsItemFileBesideIt) {
  WriteLaunchBatches(folder_.files(), "MAIN", "C:\\DOS\\EDIT.COM");
  EXPECT_EQ(PrivateFile("MAIN.bat.item"), "C:\\DOS\\EDIT.COM\r\n");
  WriteLaunchBatches(folder_.files(), "MAIN", "WP");
  EXPECT_EQ(PrivateFile("MAIN.bat.item"), "WP\r\n");
  EXPECT_EQ(EntriesOf(private_.path()), 2u);

  testing::SetEnvironment(platform::kRunningBatchesVariable,
                          (private_.path() / "MAIN.bat").string());
  DeleteLaunchBatch(folder_.files(), "MAIN", RunningBatch::kKeep);
  testing::UnsetEnvironment(platform::kRunningBatchesVariable);
  EXPECT_EQ(PrivateFile("MAIN.bat.item"), "WP\r\n");
  DeleteLaunchBatch(folder_.files(), "MAIN", RunningBatch::kRefuse);
  EXPECT_EQ(EntriesOf(private_.path()), 0u);
  EXPECT_EQ(EntriesOf(folder_.path()), 0u);
}

// A variable that is set but empty counts as not set.
TEST_F(BatchFolderTest, AnEmptyValueLeavesTheBatchFilesInTheCurrentFolder) {
  testing::SetEnvironment(platform::kBatchFolderVariable, "");
  WriteLaunchBatches(folder_.files(), "MAIN", "WP");
  EXPECT_EQ(folder_.ReadFile("MAIN.bat"), "WP\r\nC:\r\nCD \\\r\n");
  EXPECT_EQ(EntriesOf(private_.path()), 0u);
}

TEST_F(BatchFolderTest, TheRunningBatchGuardWatchesTheLoopsFolder) {
  platform::HostFiles(private_.path()).Replace("MAIN.bat", "running\r\n");
  testing::SetEnvironment(platform::kRunningBatchesVariable,
                          (private_.path() / "MAIN.bat").string());
  EXPECT_THROW(WriteLaunchBatches(folder_.files(), "MAIN", "WP"), platform::StopError);
  // The fixture's destructor clears only the batch folder variable, so this one has to be cleared
  // here. EXPECT_THROW does not end the test when it fails, so this line is still reached.
  testing::UnsetEnvironment(platform::kRunningBatchesVariable);
  EXPECT_EQ(PrivateFile("MAIN.bat"), "running\r\n");
}

// A sub-menu command that would climb out of the menu's folder, with the loop's folder and
// without it: "Path not found" naming the loop batch, and nothing written anywhere.
TEST_F(BatchFolderTest, ASubmenuThatClimbsOutWritesNothing) {
  // "MENUS\..\..\UP" goes down one folder and up two, which ends one above the start. "C:\..\UP"
  // climbs only once its drive is gone. "MENUS/GAMES" stays inside but is refused too, for its
  // forward slash.
  const std::vector<Text> climbing = {"../ESC" + kAlpha,        "..\\ESC" + kAlpha,
                                      "/abs/path/ABS" + kAlpha, "MENUS\\..\\..\\UP" + kAlpha,
                                      "C:\\..\\UP" + kAlpha,    "MENUS/GAMES" + kAlpha};
  // The order matters: the fixture has set the variable, and the second pass removes it for good.
  for (const bool privateFolder : {true, false}) {
    if (!privateFolder) testing::UnsetEnvironment(platform::kBatchFolderVariable);
    for (const Text& command : climbing) {
      SCOPED_TRACE(command);
      try {
        WriteLaunchBatches(folder_.files(), "MAIN", command);
        ADD_FAILURE() << "a climbing sub-menu was launched";
      } catch (const platform::StopError& stop) {
        EXPECT_EQ(stop.report, "Path not found");
        // The report names the loop batch with its drive dropped, so "C:\..\UP" with the mark
        // appears as "..\UP" with the mark and ".bat".
        EXPECT_EQ(stop.file, CommandWithoutDrive(command) + ".bat");
      }
    }
  }
  EXPECT_EQ(EntriesOf(folder_.path()), 0u);
  EXPECT_EQ(EntriesOf(private_.path()), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder_.path().parent_path() / "ESC\xCE\xB1.bat"));
}

// The loop's folder is moved one level down, so that "../MAIN" points at a MAIN.bat that really
// exists. Writing there throws, while deleting does nothing and raises no error; the file's
// contents prove that neither touched it.
TEST_F(BatchFolderTest, ALaunchBatchStaysInsideTheLoopsFolder) {
  const std::filesystem::path inner = private_.path() / "LOOP";
  std::filesystem::create_directory(inner);
  testing::SetEnvironment(platform::kBatchFolderVariable, inner.string());
  platform::HostFiles(private_.path()).Replace("MAIN.bat", "outside\r\n");
  EXPECT_THROW(WriteLaunchBatches(folder_.files(), "../MAIN", "WP"), platform::StopError);
  DeleteLaunchBatch(folder_.files(), "../MAIN", RunningBatch::kRefuse);
  EXPECT_EQ(PrivateFile("MAIN.bat"), "outside\r\n");
  testing::SetEnvironment(platform::kBatchFolderVariable, private_.path().string());
  // A backslash in front is the root of the drive, which the folder stands for.
  WriteLaunchBatches(folder_.files(), "\\MAIN", "\\GAMES" + kAlpha);
  EXPECT_EQ(PrivateFile("MAIN.bat"), platform::CrLfLines(LaunchBatchLines("\\GAMES" + kAlpha)));
  EXPECT_EQ(PrivateFile("GAMES" + kAlpha + ".bat"),
            platform::CrLfLines(SubmenuLoopBatchLines("\\GAMES" + kAlpha)));
}

}  // namespace
}  // namespace veltro::launcher
