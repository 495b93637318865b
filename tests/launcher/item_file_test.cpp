#include "launcher/item_file.h"

#include <gtest/gtest.h>

#include "launcher/batch_files.h"
#include "platform/files.h"

namespace veltro::launcher {
namespace {

const Text kAlpha(1, static_cast<char>(224));

std::string LaunchBatchOf(const Text& command) {
  return platform::CrLfLines(LaunchBatchLines(command));
}

TEST(ItemFileTest, IsNamedAfterItsLaunchBatchAndNeverAsABatch) {
  EXPECT_EQ(ItemFileName("MAIN.bat"), "MAIN.bat.item");
  EXPECT_EQ(ItemFileName("SUB/GAMES" + kAlpha + kAlpha + ".bat"),
            "SUB/GAMES" + kAlpha + kAlpha + ".bat.item");
  EXPECT_FALSE(EndsWithIgnoringCase(ItemFileName("X.BAT"), ".bat"));
}

// Each kind of command comes back from its item file, as the menu holds it, next to the launch
// batch written for it.
TEST(ItemFileTest, GivesBackTheCommandOfItsLaunchBatch) {
  const Text commands[] = {
      "C:\\DOS\\EDIT.COM",
      "c:\\dos\\edit.com",
      "\\DOS\\EDIT.COM",
      "C:DOS\\EDIT.COM",
      "A:\\DIR\\PROG.EXE X",
      "D:\\GAMES\\P.EXE",
      "C:\\A\\B\\C.EXE",
      "WP",
      "C:WP",
      "AB\\X.EXE",
      "C:\\UTIL\\Y.BAT",
      "GAMES" + kAlpha,
      "\\MENUS\\GAMES" + kAlpha,
      "printf 'a\\n' | tr a A",
      "",
      "  WP  ",
  };
  for (const Text& command : commands) {
    EXPECT_EQ(ItemCommandOf(ItemFileBytes(command), LaunchBatchOf(command)), command) << command;
  }
}

// An item file that does not go with the launch batch beside it, or that is no single line,
// names nothing: the pause then names the batch line.
TEST(ItemFileTest, NamesNothingForAnotherLaunchBatch) {
  const std::pair<std::string, std::string> mismatched[] = {
      {ItemFileBytes("C:\\DOS\\EDIT.COM"), LaunchBatchOf("C:\\DOS\\EDIT.EXE")},
      {ItemFileBytes("WP"), LaunchBatchOf("A:WP")},
      {ItemFileBytes("WP"), "WP\r\nC:\r\n"},
      {"WP", LaunchBatchOf("WP")},
      {"WP\n", LaunchBatchOf("WP")},
      {"WP\r\n\r\n", LaunchBatchOf("WP")},
      {"W\rP\r\n", LaunchBatchOf("W\rP")},
      {"", LaunchBatchOf("")},
  };
  for (const auto& [itemFile, launchBatch] : mismatched) {
    EXPECT_EQ(ItemCommandOf(itemFile, launchBatch), std::nullopt) << itemFile;
  }
}

}  // namespace
}  // namespace veltro::launcher
