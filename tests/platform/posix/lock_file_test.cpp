// Where flock fails, the lock of a menu file is its companion lock file; and where stamps lie or
// locks fail, a save still loses no edit: on the disk, with processes of their own.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/edit_menu.h"
#include "editor/editor_fixture.h"
#include "editor/shared_menu.h"
#include "failing_flock.h"
#include "platform/files.h"
#include "store/menu_file.h"
#include "support/files_fixture.h"
#include "support/key_script.h"

namespace veltro::platform {
namespace {

namespace fs = std::filesystem;
using editor::testing::RecordingPlatform;
using testing::operator+;

const std::string kMenu = " 1\r\nTitle\r\nCMD\r\n\r\n\r\n\r\n\r\n";

std::string ThisHost() {
  std::array<char, 256> host{};
  gethostname(host.data(), host.size() - 1);
  return host.data();
}

// The id of a process that took the lock of MAIN.mnu in `folder` and was then killed, so that
// it let nothing go.
pid_t KilledLockHolder(const fs::path& folder) {
  const pid_t child = fork();
  if (child == 0) {
    const HostFiles files(folder);
    auto lock = files.TryLock("MAIN.mnu");
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

class LockFileTest : public testing::FilesFixture {
 protected:
  fs::path LockFile() const { return folder_.path() / "MAIN.mnu.lock"; }
};

class FlockFailureTest : public LockFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(FlockFailureTest, TheLockIsTheCompanionFileThatHoldsItsHolder) {
  const testing::FailingFlock failing(GetParam());
  Write("MAIN.mnu", kMenu);
  const HostFiles other(folder_.path());  // another process
  {
    const auto lock = files_.TryLock("MAIN.mnu");
    ASSERT_TRUE(lock.has_value());
    EXPECT_EQ(Contents("MAIN.mnu.lock"), std::to_string(getpid()) + " " + ThisHost() + "\n");
    EXPECT_FALSE(other.TryLock("main.MNU").has_value());
    files_.Replace("MAIN.mnu", kMenu);
    EXPECT_FALSE(other.TryLock("MAIN.mnu").has_value()) << "a save keeps the lock";
  }
  EXPECT_FALSE(fs::exists(LockFile()));
  EXPECT_TRUE(other.TryLock("MAIN.mnu").has_value());
  EXPECT_EQ(Entries(), std::vector<std::string>{"MAIN.mnu"});
}

INSTANTIATE_TEST_SUITE_P(Errors, FlockFailureTest, ::testing::Values(ENOLCK, EINVAL, EOPNOTSUPP),
                         [](const auto& info) { return std::string(strerrorname_np(info.param)); });

// A lock file left behind: taken anew when its holder, a process of this host, no longer runs;
// otherwise, or when it cannot tell, it stays.
TEST_F(LockFileTest, ALeftLockIsTakenOnlyWhenItsHolderOnThisHostIsGone) {
  const testing::FailingFlock failing(ENOLCK);
  Write("MAIN.mnu", kMenu);
  const std::string killed = std::to_string(KilledLockHolder(folder_.path()));
  EXPECT_EQ(Contents("MAIN.mnu.lock"), killed + " " + ThisHost() + "\n");
  struct Left {
    std::string content;
    bool taken;
  };
  for (const Left& left :
       {Left{killed + " " + ThisHost() + "\n", true}, Left{killed + " " + ThisHost(), true},
        Left{std::to_string(getppid()) + " " + ThisHost() + "\n", false},
        Left{killed + " another-host\n", false}, Left{"", false},
        Left{"12x4 " + ThisHost() + "\n", false}, Left{killed + "\n", false}}) {
    SCOPED_TRACE(left.content);
    Write("MAIN.mnu.lock", left.content);
    EXPECT_EQ(files_.TryLock("MAIN.mnu").has_value(), left.taken);
    EXPECT_EQ(fs::exists(LockFile()), !left.taken);
    if (fs::exists(LockFile())) {
      EXPECT_EQ(Contents("MAIN.mnu.lock"), left.content);
    }
  }
}

// A rewrite in place that keeps the size and puts the old times back (touch -r, cp -p) changes
// the file's status time: the save is refused and the file stays as the other program left it.
TEST_F(LockFileTest, ASameSizeRewriteWithTheOldTimePutBackIsNotOverwritten) {
  Write("MAIN.mnu", kMenu);
  store::Menu menu;
  menu.menuName = "MAIN";
  store::LoadMenu(files_, menu);
  const std::string others = " 1\r\nOther\r\nCMD\r\n\r\n\r\n\r\n\r\n";
  ASSERT_EQ(others.size(), kMenu.size());
  RecordingPlatform platform;
  platform.AddKeys(std::vector{OrdinaryKey('c')} + testing::Typed("X") +
                   std::vector{testing::kEscKey, OrdinaryKey('k')});
  platform.AtWait(2, [&] {
    const auto path = folder_.path() / "MAIN.mnu";
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    const int fd = open(path.c_str(), O_WRONLY);
    ASSERT_EQ(pwrite(fd, others.data(), others.size(), 0), static_cast<ssize_t>(others.size()));
    close(fd);
    const std::array<timespec, 2> times = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times.data(), 0), 0);
  });
  browse::BrowseState highlight;
  EXPECT_EQ(editor::EditMenu(platform, files_, menu, highlight), editor::MenuChange::kUnchanged);
  EXPECT_EQ(platform.Count("tone"), 1);
  EXPECT_EQ(Contents("MAIN.mnu"), others);
  EXPECT_EQ(menu.title(1), "Other");
}

// Three processes, each changing its own item again and again, where flock fails with ENOLCK:
// every change that one saved is in the file at the end, as it saved it last.
TEST_F(LockFileTest, NoEditIsLostInARaceOfThreeProcessesWhereFlockFails) {
  constexpr int kProcesses = 3;
  constexpr int kRounds = 100;
  const testing::FailingFlock failing(ENOLCK);
  std::string menu = " " + std::to_string(kProcesses) + "\r\n";
  for (int item = 1; item <= kProcesses; ++item) {
    menu += "Item " + std::to_string(item) + "\r\nCMD\r\n\r\n\r\n\r\n\r\n";
  }
  Write("MAIN.mnu", menu);
  // The number of a round as the three characters typed over the start of a title.
  const auto roundText = [](int round) {
    std::array<char, 4> digits{};
    std::snprintf(digits.data(), digits.size(), "%03d", round);
    return std::string(digits.data());
  };
  std::vector<pid_t> children;
  for (int item = 1; item <= kProcesses; ++item) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child > 0) {
      children.push_back(child);
      continue;
    }
    const HostFiles files(folder_.path());
    store::Menu model;
    model.menuName = "MAIN";
    store::LoadMenu(files, model);
    browse::BrowseState highlight;
    highlight.cursorRow = item;
    for (int round = 1; round <= kRounds; ++round) {
      for (;;) {
        RecordingPlatform platform;
        // A refused command key, or a refused save, each ends with a key to spare.
        platform.AddKeys(std::vector{OrdinaryKey('c')} + testing::Typed(roundText(round)) +
                         std::vector{testing::kEscKey, OrdinaryKey('k')});
        // The form stays open a moment, so that the others meet its lock.
        platform.AtWait(2, [] { usleep(300); });
        if (editor::MayEdit(files, model) &&
            editor::EditMenu(platform, files, model, highlight) == editor::MenuChange::kChanged) {
          break;
        }
        usleep(100);
      }
    }
    _exit(0);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  store::Menu saved;
  saved.menuName = "MAIN";
  store::LoadMenu(files_, saved);
  for (int item = 1; item <= kProcesses; ++item) {
    EXPECT_EQ(saved.title(item), roundText(kRounds) + "m " + std::to_string(item));
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"MAIN.mnu"});
}

}  // namespace
}  // namespace veltro::platform
