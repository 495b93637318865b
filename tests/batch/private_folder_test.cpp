/*
 * Checks where PrivateFolder::Make puts its folder, that only the owner has access to it, and that
 * it is gone with its contents once the object is destroyed. ScopedVariable points the two
 * environment variables at folders of the test; TMPDIR stays fixed while the cases vary
 * XDG_RUNTIME_DIR.
 */
#include "batch/private_folder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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

}  // namespace
}  // namespace veltro::batch
