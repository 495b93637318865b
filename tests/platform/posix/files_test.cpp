#include "platform/files.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/stop.h"
#include "support/files_fixture.h"

namespace veltro::platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::FilesFixture {
 protected:
  fs::perms Permissions(const fs::path& name) const {
    return fs::status(folder_.path() / name).permissions();
  }
};

TEST_F(FilesTest, NamesAreCarriedOverAsTheUnicodeOfTheirCharacters) {
  files_.Replace("SUB\xE0\xE0.mnu", "x");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"SUB\u03B1\u03B1.mnu"}));
  EXPECT_EQ(files_.HostPath("SUB\xE0\xE0.mnu"), folder_.path() / "SUB\u03B1\u03B1.mnu");
  EXPECT_EQ(files_.Read("SUB\xE0\xE0.mnu"), "x");
}

TEST_F(FilesTest, AFileIsFoundWhenOnlyTheCaseOfItsLettersAToZDiffers) {
  Write("main.mnu", "lower");
  EXPECT_TRUE(files_.Exists("MAIN.MNU"));
  EXPECT_EQ(files_.HostPath("MAIN.mnu"), folder_.path() / "main.mnu");
  EXPECT_EQ(files_.Read("Main.Mnu"), "lower");
  Write("sub\u03B1.mnu", "sub");
  EXPECT_EQ(files_.Read("SUB\xE0.mnu"), "sub");
}

// A menu name is upper-cased, so a folder in it is found whatever the case of its letters.
TEST_F(FilesTest, TheFoldersOfANameAreFoundIgnoringCaseToo) {
  fs::create_directories(folder_.path() / "menus" / "sub");
  Write("menus/sub/main.mnu", "lower");
  EXPECT_EQ(files_.Read("MENUS/SUB/MAIN.mnu"), "lower");
  EXPECT_EQ(files_.HostPath("MENUS/SUB/MAIN.mnu"), folder_.path() / "menus" / "sub" / "main.mnu");
  files_.Replace("MENUS/NEW.mnu", "new");
  EXPECT_EQ(Contents("menus/NEW.mnu"), "new");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"menus"}));
  EXPECT_EQ(files_.HostPath("MENUS/NOWHERE/X.mnu"), folder_.path() / "menus" / "NOWHERE" / "X.mnu");
}

TEST_F(FilesTest, CaseIsFoldedOnlyForAToZAndAnExactNameComesFirst) {
  Write("\u00E4.mnu", "a umlaut");
  EXPECT_FALSE(files_.Exists("\x8E.mnu"));  // the capital A umlaut of CP437
  Write("MAIN.mnu", "upper");
  Write("main.mnu", "lower");
  EXPECT_EQ(files_.Read("MAIN.mnu"), "upper");
  EXPECT_EQ(files_.Read("main.mnu"), "lower");
  EXPECT_FALSE(files_.Exists("MAINX.mnu"));
}

TEST_F(FilesTest, ReadReportsAMissingFileAndAMissingFolder) {
  const auto read = [](const Files& files, const Text& name) { files.Read(name); };
  const StopError missingFile = StopOf(read, "MAIN.mnu");
  EXPECT_EQ(missingFile.report, "File not found");
  EXPECT_EQ(missingFile.file, "MAIN.mnu");
  EXPECT_EQ(StopOf(read, "NOWHERE/MAIN.mnu").report, "Path not found");
  Write("plain", "x");
  EXPECT_EQ(StopOf(read, "plain/MAIN.mnu").report, "Path not found");
}

// What is not a regular file is refused before a byte is read: none of these may block the
// program (a FIFO without a writer) or fill its memory (a device that never ends).
TEST_F(FilesTest, ReadRefusesWhatIsNotARegularFile) {
  const auto read = [](const Files& files, const Text& name) { files.Read(name); };
  ASSERT_EQ(mkfifo((folder_.path() / "FIFO.mnu").c_str(), 0600), 0);
  fs::create_directory(folder_.path() / "FOLDER.mnu");
  fs::create_symlink("/dev/zero", folder_.path() / "ZERO.mnu");
  fs::create_symlink("/dev/null", folder_.path() / "NULL.mnu");
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (folder_.path() / "SOCKET.mnu").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  for (const Text name : {"FIFO.mnu", "FOLDER.mnu", "ZERO.mnu", "NULL.mnu", "SOCKET.mnu"}) {
    const StopError stop = StopOf(read, name);
    EXPECT_EQ(stop.report, "Path/File access error") << name;
    EXPECT_EQ(stop.file, name);
  }
  close(listening);
}

TEST_F(FilesTest, ReplaceWritesTheBytesAndLeavesNoTemporary) {
  files_.Replace("NEW.mnu", std::string("a\0\r\n\x1a", 5));
  EXPECT_EQ(Contents("NEW.mnu"), std::string("a\0\r\n\x1a", 5));
  files_.Replace("NEW.mnu", "");
  EXPECT_EQ(Contents("NEW.mnu"), "");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"NEW.mnu"}));
}

// Some MB, whole and in pieces of uneven sizes, across the steps in which they go to the disk.
TEST_F(FilesTest, ReplaceWritesLargeContentWhole) {
  const std::vector<std::string> pieces = {"a", std::string((3 << 20) + 1, 'b'), "",
                                           std::string((5 << 20) - 3, 'c'),
                                           std::string(70000, 'd')};
  std::string whole;
  for (const std::string& piece : pieces) whole += piece;
  files_.Replace("NEW.mnu", [&pieces](const ByteSink& sink) {
    for (const std::string& piece : pieces) sink(piece);
  });
  EXPECT_TRUE(Contents("NEW.mnu") == whole);  // not printed: megabytes
  whole += 'e';
  files_.Replace("NEW.mnu", whole);
  EXPECT_TRUE(Contents("NEW.mnu") == whole);  // not printed: megabytes
  EXPECT_EQ(Entries(), (std::vector<std::string>{"NEW.mnu"}));
}

TEST_F(FilesTest, ReplaceKeepsTheOldFilesPermissionBits) {
  Write("MAIN.mnu", "old");
  fs::permissions(folder_.path() / "MAIN.mnu",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  files_.Replace("MAIN.mnu", "new");
  EXPECT_EQ(Contents("MAIN.mnu"), "new");
  EXPECT_EQ(Permissions("MAIN.mnu"),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Saved as root, a file keeps its owner, its group and its mode, so its owner can still read it.
TEST_F(FilesTest, ReplaceKeepsTheOldFilesOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  constexpr uid_t kOwner = 12345;
  constexpr gid_t kGroup = 23456;
  Write("MAIN.mnu", "old");
  const std::string path = (folder_.path() / "MAIN.mnu").string();
  ASSERT_EQ(chown(path.c_str(), kOwner, kGroup), 0);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  files_.Replace("MAIN.mnu", "new");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(Contents("MAIN.mnu"), "new");
  EXPECT_EQ(status.st_uid, kOwner);
  EXPECT_EQ(status.st_gid, kGroup);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(FilesTest, ANewFileGetsThePermissionsTheUmaskAllows) {
  const mode_t previous = umask(027);
  files_.Replace("NEW.mnu", "new");
  umask(previous);
  EXPECT_EQ(Permissions("NEW.mnu"),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FilesTest, ReplaceThroughASymbolicLinkKeepsTheLink) {
  fs::create_directory(folder_.path() / "menus");
  Write("menus/real.mnu", "old");
  fs::create_symlink("menus/real.mnu", folder_.path() / "MAIN.mnu");
  files_.Replace("MAIN.mnu", "new");
  EXPECT_TRUE(fs::is_symlink(folder_.path() / "MAIN.mnu"));
  EXPECT_EQ(Contents("menus/real.mnu"), "new");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"MAIN.mnu", "menus"}));
}

TEST_F(FilesTest, AFailedReplaceLeavesWhatWasThereAndNoTemporary) {
  const auto replace = [](const Files& files, const Text& name) { files.Replace(name, "new"); };
  fs::create_directory(folder_.path() / "MAIN.mnu");
  EXPECT_EQ(StopOf(replace, "MAIN.mnu").report, "Path/File access error");
  EXPECT_TRUE(fs::is_directory(folder_.path() / "MAIN.mnu"));
  const StopError missingFolder = StopOf(replace, "NOWHERE/MAIN.mnu");
  EXPECT_EQ(missingFolder.report, "Path not found");
  EXPECT_EQ(missingFolder.file, "NOWHERE/MAIN.mnu");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"MAIN.mnu"}));
}

// Under a file size limit a replacement that would pass it stops with "Disk full" and leaves
// the old file and no temporary, instead of the process being killed by SIGXFSZ half-way. It
// runs in a child process, whose limit the test does not share; its exit status tells.
TEST_F(FilesTest, AReplacementPastTheFileSizeLimitIsDiskFull) {
  enum ChildStatus { kDiskFull = 0, kReplaced = 1, kOtherReport = 2, kNoLimit = 3 };
  constexpr rlim_t kLimit = 4096;
  Write("MAIN.mnu", "old");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    IgnoreFailedWriteSignals();
    const rlimit limit{kLimit, kLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kNoLimit);
    try {
      files_.Replace("MAIN.mnu", std::string(kLimit + 1, 'x'));
    } catch (const StopError& stop) {
      _exit(stop.report == "Disk full" && stop.file == "MAIN.mnu" ? kDiskFull : kOtherReport);
    }
    _exit(kReplaced);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), kDiskFull);
  EXPECT_EQ(Contents("MAIN.mnu"), "old");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"MAIN.mnu"}));
}

// The user id that runs the read-only check when the tests run as root, who may write any file.
constexpr uid_t kNobody = 65534;

// Replacing a file its owner made read-only is refused as writing it would be. The replace runs
// in a child process, which gives up root first; its exit status tells what the replace did.
TEST_F(FilesTest, AReadOnlyFileIsNotReplaced) {
  enum ChildStatus { kRefused = 0, kReplaced = 1, kOtherReport = 2, kNoUserChange = 3 };
  Write("MAIN.mnu", "old");
  fs::permissions(folder_.path() / "MAIN.mnu",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(folder_.path(), fs::perms::all);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && setuid(kNobody) != 0) _exit(kNoUserChange);
    try {
      files_.Replace("MAIN.mnu", "new");
    } catch (const StopError& stop) {
      _exit(stop.report == "Permission denied" && stop.file == "MAIN.mnu" ? kRefused
                                                                          : kOtherReport);
    }
    _exit(kReplaced);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kRefused);
  EXPECT_EQ(Contents("MAIN.mnu"), "old");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"MAIN.mnu"}));
}

// The id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

// Temporary files carry the id of the process that writes them; those of processes that no
// longer run are removed, beside the file and beside the file it links to, and nothing else is.
TEST_F(FilesTest, RemoveLeftTemporariesRemovesThoseOfEndedProcessesOnly) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(getpid());
  fs::create_directory(folder_.path() / "menus");
  Write("menus/real.mnu", "menu");
  fs::create_symlink("menus/real.mnu", folder_.path() / "MAIN.mnu");
  const std::vector<std::string> kept = {".veltro-" + running + "-a1B2c3",
                                         ".veltro-XXXXXX",
                                         ".veltro-" + ended + "-toolong",
                                         ".veltro-" + ended,
                                         ".veltro-1x2-abcdef",
                                         "veltro-" + ended + "-abcdef"};
  for (const auto& name : kept) Write(name, "kept");
  Write(".veltro-" + ended + "-Qw3rty", "left");
  Write("menus/.veltro-" + ended + "-zzzzzz", "left");
  files_.RemoveLeftTemporaries("MAIN.mnu");
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {"MAIN.mnu", "menus"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(fs::directory_iterator(folder_.path() / "menus")->path().filename(), "real.mnu");
  EXPECT_TRUE(fs::exists(folder_.path() / "menus/real.mnu"));
  EXPECT_FALSE(fs::exists(folder_.path() / "menus" / (".veltro-" + ended + "-zzzzzz")));
}

TEST_F(FilesTest, DeleteRemovesTheFileFoundIgnoringCaseAndIgnoresAMissingOne) {
  Write("main.bat", "x");
  files_.Delete("MAIN.bat");
  EXPECT_TRUE(Entries().empty());
  files_.Delete("MAIN.bat");
  files_.Delete("NOWHERE/MAIN.bat");
  EXPECT_TRUE(Entries().empty());
}

TEST(CrLfLines, EndsEveryLineWithCrLf) {
  EXPECT_EQ(CrLfLines({}), "");
  EXPECT_EQ(CrLfLines({"a", "", " b"}), "a\r\n\r\n b\r\n");
}

struct ReportCase {
  int error;
  const char* report;
};

void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.report;
}

class FileErrorReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(FileErrorReports, NameTheFailureAsDosDoes) {
  const testing::TemporaryFolder folder;
  EXPECT_EQ(FailureReport(FileFailure(GetParam().error, folder.path() / "MAIN.mnu")),
            GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileErrorReports,
    ::testing::Values(
        ReportCase{ENOENT, "File not found"}, ReportCase{ENOTDIR, "Path not found"},
        ReportCase{EACCES, "Permission denied"}, ReportCase{EPERM, "Permission denied"},
        ReportCase{EROFS, "Permission denied"}, ReportCase{ENOSPC, "Disk full"},
        ReportCase{EDQUOT, "Disk full"}, ReportCase{EFBIG, "Disk full"},
        ReportCase{EMFILE, "Too many files"}, ReportCase{EISDIR, "Path/File access error"},
        ReportCase{ENAMETOOLONG, "Bad file name"}, ReportCase{EIO, "Device I/O error"}));

TEST(FileFailure, AMissingFileInAMissingFolderIsPathNotFound) {
  const testing::TemporaryFolder folder;
  EXPECT_EQ(FileFailure(ENOENT, folder.path() / "NOWHERE" / "MAIN.mnu"), Failure::kPathNotFound);
  EXPECT_EQ(FileFailure(ENOENT, "MAIN.mnu"), Failure::kFileNotFound);
}

}  // namespace
}  // namespace veltro::platform
