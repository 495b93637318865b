#include "editor/shared_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "store/item_edit.h"
#include "store/menu_file.h"
#include "support/memory_files.h"
#include "support/menu_state.h"

namespace veltro::editor {
namespace {

using namespace std::string_literals;

const std::string kTwoItems =
    " 2\r\nFirst\r\nCMD1\r\n1a\r\n1b\r\n1c\r\n1d\r\nSecond\r\nCMD2\r\n2a\r\n2b\r\n2c\r\n2d\r\n";

store::Menu LoadedMain(const platform::Files& files) {
  store::Menu menu;
  menu.menuName = "MAIN";
  store::LoadMenu(files, menu);
  return menu;
}

TEST(SaveSharedMenuTest, LeavesTheMenuAsLoadingTheSavedFileWouldWithItsStamp) {
  const veltro::testing::MemoryFiles files;
  files.Replace("MAIN.mnu", kTwoItems);
  store::Menu menu = LoadedMain(files);
  menu.editTitle(1) = "a LF\ninside";
  menu.editHelpLine(2, 3) = "N\0UL"s;
  store::InsertItem(menu, 1);
  menu.editCommand(3) = Text(70000, 'c');
  SaveSharedMenu(files, menu);
  const store::Menu loaded = LoadedMain(files);
  EXPECT_EQ(veltro::testing::MenuStateDifference(menu, loaded), "");
  EXPECT_EQ(menu.fileStamp, files.Stamp("MAIN.mnu"));
  EXPECT_EQ(menu.fileStamp, loaded.fileStamp);
  EXPECT_TRUE(MenuFileHoldsMenu(files, menu)) << "the next change may be saved";
}

}  // namespace
}  // namespace veltro::editor
