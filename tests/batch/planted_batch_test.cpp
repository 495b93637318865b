#include "batch/planted_batch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_fixture.h"

namespace veltro::batch {
namespace {

constexpr uid_t kRoot = 0;
constexpr uid_t kUser = 1000;
constexpr uid_t kOtherUser = 1001;
// The user nobody, who owns the other user's files in the tests that run as root.
constexpr uid_t kNobody = 65534;

struct FolderMode {
  mode_t mode;
  bool othersWrite;
};
constexpr FolderMode kFolderModes[] = {
    {0755, false}, {0700, false}, {01755, false}, {0775, true},
    {0757, true},  {0777, true},  {01777, true},  {0770, true},
};

TEST(PlantedBatchTest, AnotherUsersFileInAFolderOthersCanWrite) {
  struct Owner {
    uid_t owner;
    uid_t user;
    bool other;
  };
  const Owner owners[] = {
      {kUser, kUser, false},     {kRoot, kUser, false}, {kOtherUser, kUser, true},
      {kOtherUser, kRoot, true}, {kRoot, kRoot, false},
  };
  for (const Owner& o : owners) {
    for (const FolderMode& f : kFolderModes) {
      EXPECT_EQ(MayBePlanted(o.owner, {{kRoot, f.mode}}, o.user), o.other && f.othersWrite)
          << "owner " << o.owner << ", user " << o.user << ", folder " << std::oct << f.mode;
    }
  }
}

// Folders of the file's owner within a folder that others can write could have been made there
// by that owner, the file with them; a folder of someone else on the way ends the search.
TEST(PlantedBatchTest, FoldersOfTheOwnerWithinAFolderOthersCanWrite) {
  struct Case {
    std::vector<HoldingFolder> folders;
    bool planted;
  };
  const Case cases[] = {
      {{{kOtherUser, 0755}, {kRoot, 01777}}, true},
      {{{kOtherUser, 0755}, {kOtherUser, 0700}, {kRoot, 0777}}, true},
      {{{kOtherUser, 0755}, {kRoot, 0755}, {kRoot, 01777}}, false},
      {{{kOtherUser, 0755}, {kUser, 0775}}, true},
      {{{kOtherUser, 0755}, {kUser, 0755}, {kRoot, 01777}}, false},
      {{{kOtherUser, 0755}}, false},
  };
  for (const Case& c : cases) {
    std::ostringstream chain;
    for (const HoldingFolder& folder : c.folders) {
      chain << folder.owner << ":" << std::oct << folder.mode << std::dec << " ";
    }
    EXPECT_EQ(MayBePlanted(kOtherUser, c.folders, kUser), c.planted) << chain.str();
  }
}

// A batch file of the user nobody in a folder SHARED on drive C: (or in a folder of nobody's
// within it), run by root with CALL and by name alone, as the launch batch's line and a loop's
// line name it.
class PlantedBatchRunTest : public BatchTest {
 protected:
  PlantedBatchRunTest() { session_.errors = &errors_; }
  ~PlantedBatchRunTest() override { chmod(C("SHARED").c_str(), 0755); }

  std::ostringstream errors_;
};

TEST_F(PlantedBatchRunTest, IsNotRunAndSaysSoInOneLine) {
  if (geteuid() != kRoot) GTEST_SKIP() << "files of another user need root";
  const std::string refused =
      "veltro-batch: RUN.BAT not run: owned by another user in a folder others can write\n";
  for (const uid_t owner : {kRoot, kNobody}) {
    for (const FolderMode& f : kFolderModes) {
      SCOPED_TRACE(::testing::Message() << "owner " << owner << ", folder " << std::oct << f.mode);
      Write(C("SHARED/RUN.BAT"), "@echo ran\r\n");
      ASSERT_EQ(chown(C("SHARED/RUN.BAT").c_str(), owner, owner), 0);
      ASSERT_EQ(chmod(C("SHARED").c_str(), f.mode), 0);
      out_.str("");
      errors_.str("");
      const bool planted = owner == kNobody && f.othersWrite;
      EXPECT_EQ(Run("@call SHARED\\RUN.BAT\r\n@if errorlevel 1 echo status 1\r\n"
                    "@SHARED\\RUN.BAT\r\n@echo not reached\r\n"),
                planted ? "status 1\n" : "ran\nran\n");
      EXPECT_EQ(errors_.str(), planted ? refused + refused : "");
      EXPECT_EQ(session_.lastStatus, planted ? 1 : 0);
    }
  }
  Write(C("SHARED/SUB/RUN.BAT"), "@echo ran\r\n");
  for (const char* made : {"SHARED/SUB", "SHARED/SUB/RUN.BAT"}) {
    ASSERT_EQ(chown(C(made).c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(chmod(C("SHARED").c_str(), 01777), 0);
  out_.str("");
  errors_.str("");
  EXPECT_EQ(Run("@call SHARED\\SUB\\RUN.BAT\r\n"), "");
  EXPECT_EQ(errors_.str(), refused);
}

}  // namespace
}  // namespace veltro::batch
