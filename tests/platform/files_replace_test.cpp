#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/files_fixture.h"

namespace veltro::platform {
namespace {

class FilesReplaceTest : public testing::FilesFixture {};

// The content of a replacement is produced while its temporary file is written; when that
// throws (memory runs out, a text cannot be formed), the old file stays as it was and the
// temporary goes, on each host.
TEST_F(FilesReplaceTest, AReplacementWhoseContentThrowsLeavesTheOldFileAndNoTemporary) {
  Write("MAIN.mnu", "old");
  const auto halfWritten = [](const ByteSink& sink) {
    sink(std::string(100000, 'x'));
    throw std::runtime_error("no more content");
  };
  EXPECT_THROW(files_.Replace("MAIN.mnu", halfWritten), std::runtime_error);
  EXPECT_THROW(files_.Replace("NEW.mnu", halfWritten), std::runtime_error);
  EXPECT_EQ(Contents("MAIN.mnu"), "old");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"MAIN.mnu"}));
}

}  // namespace
}  // namespace veltro::platform
