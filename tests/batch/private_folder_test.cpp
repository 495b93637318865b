#include "batch/private_folder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "batch/private_folder_lock.h"
#include "support/host_folder.h"

namespace veltro::batch {
namespace {

// Sets an environment variable while it lives, or unsets it for nothing.
class ScopedVariable {
 public:
  // Copies the old value before the change, since setenv may invalidate the string getenv
  // returned. The name is kept as a pointer and must outlive the object, as a literal does.
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* was = std::getenv(name)) saved_ = was;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(PrivateFolderTest, LiesInTheRuntimeFolderWhenItIsUsableElseInTheTemporaryFolder) {
  testing::TemporaryFolder runtime;
  testing::TemporaryFolder temporary;
  testing::TemporaryFolder readOnly;
  // Read and search rights without write, so that only root can make a folder inside.
  std::filesystem::permissions(
      readOnly.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::string missing = (runtime.path() / "gone").string();
  struct Case {
    std::optional<std::string> runtimeFolder;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {runtime.path().string(), runtime.path()},
      {std::nullopt, temporary.path()},
      {missing, temporary.path()},
      {"relative", temporary.path()},
      // Root may write into any folder.
      {readOnly.path().string(), geteuid() == 0 ? readOnly.path() : temporary.path()},
  };
  const ScopedVariable temporaryFolder("TMPDIR", temporary.path().string());
  for (const Case& c : cases) {
    const ScopedVariable runtimeFolder("XDG_RUNTIME_DIR", c.runtimeFolder);
    std::string report;
    // Declared outside the block, so that the path can still be looked up after the folder object
    // is destroyed.
    std::filesystem::path made;
    {
      const auto folder = PrivateFolder::Make(report);
      ASSERT_NE(folder, nullptr) << report;
      made = folder->path();
      EXPECT_EQ(made.parent_path(), c.expected);
      struct stat status {};
      ASSERT_EQ(stat(made.c_str(), &status), 0);
      EXPECT_EQ(status.st_mode & 0777, 0700u);
      // A file two levels down: a removal that copes only with an empty folder would fail the
      // check below.
      std::filesystem::create_directories(made / "C/MENUS");
      std::ofstream(made / "C/MENUS/MAIN.bat") << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(made)) << made;
  }
  std::filesystem::permissions(readOnly.path(), std::filesystem::perms::owner_all);
}

// The private folders that earlier runs left behind (veltro-batch and its watcher both killed)
// are removed by the next run: folders of this user, named as private folders are, whose owner
// lock is free. Nothing else beside them is touched, nor what a symbolic link names.
TEST(PrivateFolderTest, TheNextRunRemovesTheFoldersThatEarlierRunsLeftBehind) {
  testing::TemporaryFolder runtime;
  testing::TemporaryFolder elsewhere;
  const ScopedVariable runtimeFolder("XDG_RUNTIME_DIR", runtime.path().string());
  // A folder as a run makes it, with a file in it; its lock is held while `held` lives.
  const auto madeByARun = [](const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "C");
    std::ofstream(folder / "C/MAIN.bat") << "x";
    return HoldOwnerLock(folder);
  };
  madeByARun(runtime.path() / "veltro-batch-aB3xY9");
  const auto held = madeByARun(runtime.path() / "veltro-batch-InUse1");
  ASSERT_TRUE(held.valid());
  std::filesystem::create_directories(runtime.path() / "veltro-batch-NoLock");
  madeByARun(runtime.path() / "veltro-batch-Long123");
  madeByARun(runtime.path() / "other-batch-abcdef");
  madeByARun(elsewhere.path() / "target");
  std::filesystem::create_directory_symlink(elsewhere.path() / "target",
                                            runtime.path() / "veltro-batch-Link01");
  std::ofstream(runtime.path() / "veltro-batch-File01") << "x";
  std::vector<std::string> kept = {"veltro-batch-InUse1",  "veltro-batch-NoLock",
                                   "veltro-batch-Long123", "other-batch-abcdef",
                                   "veltro-batch-Link01",  "veltro-batch-File01"};
  if (geteuid() == 0) {
    madeByARun(runtime.path() / "veltro-batch-Nobody");
    ASSERT_EQ(chown((runtime.path() / "veltro-batch-Nobody").c_str(), 65534, 65534), 0);
    kept.push_back("veltro-batch-Nobody");
  }
  std::string report;
  const auto folder = PrivateFolder::Make(report);
  ASSERT_NE(folder, nullptr) << report;
  EXPECT_TRUE(std::filesystem::exists(folder->path() / ".owner-lock"));
  EXPECT_FALSE(std::filesystem::exists(runtime.path() / "veltro-batch-aB3xY9"));
  for (const std::string& name : kept) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(runtime.path() / name)))
        << name;
  }
  EXPECT_TRUE(std::filesystem::exists(elsewhere.path() / "target/C/MAIN.bat"));
}

}  // namespace
}  // namespace veltro::batch
