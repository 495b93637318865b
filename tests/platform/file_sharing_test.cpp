// The lock of a file and the check whether it changed since it was read, as two processes
// sharing one menu file meet them: the same on every host.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/files.h"
#include "platform/host_files.h"
#include "platform/stop.h"
#include "support/files_fixture.h"

namespace veltro::platform {
namespace {

namespace fs = std::filesystem;

const std::string kMenu = " 1\r\nTitle\r\nCMD\r\n\r\n\r\n\r\n\r\n";

class FileSharingTest : public testing::FilesFixture {
 protected:
  fs::path Path(const std::string& name) const { return folder_.path() / name; }
};

// What another program does to MAIN.mnu after it was read, whether the file is then to count as
// changed, and whether its lock can then be taken.
struct ChangeCase {
  const char* name;
  void (*change)(const Files& files, const fs::path& menu, std::optional<FileLock>& held);
  bool changed;
  bool lockable;
};

void PrintTo(const ChangeCase& changeCase, std::ostream* out) {
  *out << changeCase.name;
}

const ChangeCase kChangeCases[] = {
    {"unchanged", [](const Files&, const fs::path&, std::optional<FileLock>&) {}, false, true},
    {"changed size, in place",
     [](const Files&, const fs::path& menu, std::optional<FileLock>&) {
       std::ofstream(menu, std::ios::binary | std::ios::app) << "more\r\n";
     },
     true, true},
    {"changed time only, in place",
     [](const Files&, const fs::path& menu, std::optional<FileLock>&) {
       fs::last_write_time(menu, fs::last_write_time(menu) + std::chrono::hours(1));
     },
     true, true},
    {"replaced by a file of the same size and time",
     [](const Files&, const fs::path& menu, std::optional<FileLock>&) {
       const fs::path copy = menu.parent_path() / "copy";
       std::ofstream(copy, std::ios::binary) << kMenu;
       fs::last_write_time(copy, fs::last_write_time(menu));
       fs::rename(copy, menu);
     },
     true, true},
    {"removed",
     [](const Files&, const fs::path& menu, std::optional<FileLock>&) { fs::remove(menu); }, true,
     false},
    {"locked by another holder",
     [](const Files& files, const fs::path&, std::optional<FileLock>& held) {
       held = files.TryLock("MAIN.mnu");
       ASSERT_TRUE(held.has_value());
     },
     false, false},
};

class FileChangeTest : public FileSharingTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FileChangeTest, TheStampAndTheLockTellWhatHappenedToTheFile) {
  const ChangeCase& changeCase = GetParam();
  Write("MAIN.mnu", kMenu);
  FileStamp read;
  EXPECT_EQ(files_.Read("MAIN.mnu", &read), kMenu);
  EXPECT_EQ(files_.Stamp("MAIN.mnu"), read);
  std::optional<FileLock> held;
  changeCase.change(files_, Path("MAIN.mnu"), held);
  EXPECT_EQ(files_.Stamp("MAIN.mnu") != read, changeCase.changed);
  EXPECT_EQ(files_.TryLock("MAIN.mnu").has_value(), changeCase.lockable);
}

INSTANTIATE_TEST_SUITE_P(Changes, FileChangeTest, ::testing::ValuesIn(kChangeCases));

TEST_F(FileSharingTest, ALockIsHeldUntilItsOwnerLetsItGo) {
  Write("MAIN.mnu", kMenu);
  // Another Files of the same folder stands for another process.
  const HostFiles other(folder_.path());
  {
    std::optional<FileLock> lock = files_.TryLock("MAIN.mnu");
    ASSERT_TRUE(lock.has_value());
    EXPECT_FALSE(other.TryLock("main.MNU").has_value());
    const FileLock moved = std::move(*lock);
    lock.reset();
    EXPECT_FALSE(other.TryLock("MAIN.mnu").has_value());
  }
  EXPECT_TRUE(other.TryLock("MAIN.mnu").has_value());
}

// The holder of the lock saves the file while it holds it; the new file has a stamp of its own.
TEST_F(FileSharingTest, TheHolderOfTheLockReplacesTheFile) {
  Write("MAIN.mnu", kMenu);
  std::optional<FileLock> lock = files_.TryLock("MAIN.mnu");
  ASSERT_TRUE(lock.has_value());
  const auto before = files_.Stamp("MAIN.mnu");
  files_.Replace("MAIN.mnu", kMenu);
  EXPECT_EQ(Contents("MAIN.mnu"), kMenu);
  EXPECT_NE(files_.Stamp("MAIN.mnu"), before);
  lock.reset();
  EXPECT_TRUE(files_.TryLock("MAIN.mnu").has_value());
}

// Holds compares the whole file, also past the pieces it reads it in.
TEST_F(FileSharingTest, HoldsTellsWhetherTheFileHasExactlyTheseBytes) {
  const std::string large(kComparedPiece * 2 + 3, 'x');
  Write("MAIN.mnu", large);
  EXPECT_TRUE(files_.Holds("main.MNU", large));
  for (const std::string& other :
       {large.substr(1), large + "x", std::string(large).replace(kComparedPiece + 1, 1, "y"),
        std::string(large).replace(large.size() - 1, 1, "y")}) {
    EXPECT_FALSE(files_.Holds("MAIN.mnu", other)) << other.size();
  }
  Write("EMPTY.mnu", "");
  EXPECT_TRUE(files_.Holds("EMPTY.mnu", ""));
  EXPECT_FALSE(files_.Holds("NONE.mnu", ""));
  EXPECT_FALSE(files_.Holds("NOWHERE/MAIN.mnu", ""));
}

TEST_F(FileSharingTest, AFileMayBeReplacedWhereItsFolderIsThere) {
  Write("MAIN.mnu", kMenu);
  EXPECT_TRUE(files_.MayReplace("MAIN.mnu"));
  EXPECT_TRUE(files_.MayReplace("NEW.mnu"));
  EXPECT_FALSE(files_.MayReplace("NOWHERE/MAIN.mnu"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"MAIN.mnu"}));
}

}  // namespace
}  // namespace veltro::platform
