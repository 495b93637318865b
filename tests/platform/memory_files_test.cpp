#include "support/memory_files.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/stop.h"

namespace veltro::testing {
namespace {

std::string Contents(const MemoryFiles& files, const Text& name) {
  // Copies the bytes, so the result does not depend on the buffer that Read returned.
  return std::string(files.Read(name).view());
}

TEST(MemoryFilesTest, ANameIsFoundIgnoringTheCaseOfAToZOnlyAndAnExactNameComesFirst) {
  const MemoryFiles files;
  files.Replace("Main.mnu", "mixed");
  files.Replace("\xE0.bat", "alpha");
  EXPECT_EQ(Contents(files, "MAIN.MNU"), "mixed");
  EXPECT_TRUE(files.Exists("main.mnu"));
  EXPECT_FALSE(files.Exists("\x80.bat")) << "CP437 letters beyond ASCII keep their case";
  // Finds the entry "Main.mnu" and replaces its content, so no second name appears in the list.
  files.Replace("MAIN.MNU", "upper");
  EXPECT_EQ(Contents(files, "Main.mnu"), "upper") << "a replacement keeps the name it found";
  EXPECT_EQ(files.Names(), (std::vector<Text>{"Main.mnu", "\xE0.bat"}));
}

TEST(MemoryFilesTest, AMissingFileStopsWithFileNotFoundWhenReadAndGivesNoLock) {
  const MemoryFiles files;
  try {
    files.Read("NONE.mnu");
    ADD_FAILURE() << "no stop";
  } catch (const platform::StopError& stop) {
    EXPECT_EQ(stop.failure, platform::Failure::kFileNotFound);
    EXPECT_EQ(stop.file, "NONE.mnu");
  }
  EXPECT_FALSE(files.TryLock("NONE.mnu"));
  EXPECT_FALSE(files.Stamp("NONE.mnu"));
  files.Delete("NONE.mnu");
  EXPECT_TRUE(files.Names().empty());
}

TEST(MemoryFilesTest, EveryWriteChangesTheStampAndOnlyAReplacementMakesANewFile) {
  const MemoryFiles files;
  files.Replace("MAIN.mnu", "1\r\n");
  platform::FileStamp read;
  files.Read("MAIN.mnu", &read);
  EXPECT_EQ(files.Stamp("MAIN.mnu"), read);
  files.Replace("MAIN.mnu", [](const platform::ByteSink& sink) {
    sink("1\r");
    sink("\n");
  });
  const auto replaced = files.Stamp("MAIN.mnu");
  EXPECT_NE(replaced, read);
  EXPECT_NE(replaced->file, read.file);
  EXPECT_EQ(Contents(files, "MAIN.mnu"), "1\r\n");
  files.RewriteInPlace("main.mnu", "1\r\n");
  const auto rewritten = files.Stamp("MAIN.mnu");
  EXPECT_NE(rewritten, replaced);
  EXPECT_EQ(rewritten->file, replaced->file) << "a rewrite in place keeps the file";
  files.RewriteKeepingStamp("MAIN.mnu", "2\r\n");
  EXPECT_EQ(files.Stamp("MAIN.mnu"), rewritten) << "a rewrite the stamp does not show";
  EXPECT_EQ(Contents(files, "MAIN.mnu"), "2\r\n");
  EXPECT_THROW(files.RewriteKeepingStamp("MAIN.mnu", "12\r\n"), std::invalid_argument);
  EXPECT_TRUE(files.Holds("main.mnu", "2\r\n"));
  EXPECT_FALSE(files.Holds("MAIN.mnu", "1\r\n"));
  EXPECT_FALSE(files.Holds("NONE.mnu", ""));
}

TEST(MemoryFilesTest, ALockIsRefusedWhileHeldAndSurvivesAReplacement) {
  const MemoryFiles files;
  files.Replace("MAIN.mnu", "old");
  {
    const auto lock = files.TryLock("MAIN.mnu");
    ASSERT_TRUE(lock);
    EXPECT_FALSE(files.TryLock("main.mnu"));
    // The lock belongs to the name rather than to the content: after this replacement it is still
    // held, until the end of the block releases it.
    files.Replace("MAIN.mnu", "new");
    EXPECT_FALSE(files.TryLock("MAIN.mnu"));
  }
  EXPECT_TRUE(files.TryLock("MAIN.mnu"));
  EXPECT_FALSE(files.OnHost("MAIN.mnu"));
}

TEST(MemoryFilesTest, LocksThatHoldNothingAreAllGranted) {
  const MemoryFiles files;
  files.Replace("MAIN.mnu", "old");
  files.LockNothing();
  const auto first = files.TryLock("MAIN.mnu");
  EXPECT_TRUE(first);
  EXPECT_TRUE(files.TryLock("MAIN.mnu"));
  EXPECT_FALSE(files.TryLock("NONE.mnu"));
}

}  // namespace
}  // namespace veltro::testing
