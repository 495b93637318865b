#include "store/menu_file_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/host_folder.h"

namespace veltro::store {
namespace {

struct FindCase {
  const char* name;   // as a command line gives it
  const char* files;  // the files of the folder, blank-separated; a "/" at the end: a folder
  MenuFileKind kind;
  const char* menuName;  // the menu found
  const char* fileName;  // its file
};

// Every spelling of one menu finds the one file: the name in either case, with its extension,
// with a folder; a folder in its place and a miss are told apart.
TEST(FindMenuFile, EverySpellingOfAMenuFindsItsFile) {
  const std::vector<FindCase> cases = {
      {"MAIN", "MAIN.mnu", MenuFileKind::kFile, "MAIN", "MAIN.mnu"},
      {"main", "MAIN.mnu", MenuFileKind::kFile, "main", "main.mnu"},
      {"MAIN.mnu", "MAIN.mnu", MenuFileKind::kFile, "MAIN", "MAIN.mnu"},
      {"main.MNU", "MAIN.mnu", MenuFileKind::kFile, "main", "main.MNU"},
      {"menus/main", "menus/MAIN.mnu", MenuFileKind::kFile, "menus/main", "menus/main.mnu"},
      {"MENUS/Main.mnu", "menus/MAIN.mnu", MenuFileKind::kFile, "MENUS/Main", "MENUS/Main.mnu"},
      // NAME.mnu first, as veltro opens it: a file that ends in .mnu.mnu wins.
      {"MY.MNU", "MY.mnu MY.MNU.mnu", MenuFileKind::kFile, "MY.MNU", "MY.MNU.mnu"},
      {"DIR", "DIR.mnu/", MenuFileKind::kFolder, "DIR", "DIR.mnu"},
      {"DIR.mnu", "DIR.mnu/", MenuFileKind::kFolder, "DIR", "DIR.mnu"},
      {"MIAN", "MAIN.mnu", MenuFileKind::kMissing, "MIAN", "MIAN.mnu"},
      {"MIAN.mnu", "MAIN.mnu", MenuFileKind::kMissing, "MIAN.mnu", "MIAN.mnu"},
      {"MAIN", "MAIN", MenuFileKind::kMissing, "MAIN", "MAIN.mnu"},
  };
  for (const FindCase& find : cases) {
    testing::HostFolder folder;
    std::istringstream names(find.files);
    for (std::string name; names >> name;) {
      if (name.back() == '/') {
        std::filesystem::create_directories(folder.path() / name);
        continue;
      }
      std::filesystem::create_directories((folder.path() / name).parent_path());
      folder.WriteFile(name, "1\r\n");
    }
    const MenuFileLookup found = FindMenuFile(folder.files(), find.name);
    EXPECT_EQ(found.kind, find.kind) << find.name << " among " << find.files;
    EXPECT_EQ(found.menuName, find.menuName) << find.name << " among " << find.files;
    EXPECT_EQ(found.fileName, find.fileName) << find.name << " among " << find.files;
  }
}

TEST(NearestName, TakesTheFewestSlipsWithinOnePerThreeLetters) {
  const std::vector<Text> names = {"MAIN.mnu", "TOOLS\xE0\xE0.mnu", "START.BAT"};
  EXPECT_EQ(NearestName(names, "MIAN.mnu"), "MAIN.mnu");
  EXPECT_EQ(NearestName(names, "main"), "MAIN.mnu");
  EXPECT_EQ(NearestName(names, "STRAT"), "START.BAT");
  EXPECT_EQ(NearestName(names, "TOOLS\xE0.mnu"), "TOOLS\xE0\xE0.mnu");
  EXPECT_EQ(NearestName(names, "MAINS.mnu"), "MAIN.mnu");
  EXPECT_EQ(NearestName(names, "menus/MIAN"), "MAIN.mnu") << "the folder is no part of the name";
  EXPECT_EQ(NearestName(names, "GAMES.mnu"), std::nullopt);
  EXPECT_EQ(NearestName(names, "NONE.mnu"), std::nullopt) << "two slips from MAIN in four letters";
  EXPECT_EQ(NearestName(names, "X"), std::nullopt);
  EXPECT_EQ(NearestName({}, "MAIN"), std::nullopt);
}

TEST(ShellWord, QuotesOnlyWhatTheShellWouldReadOtherwise) {
  EXPECT_EQ(ShellWord("menus/MAIN.mnu"), "menus/MAIN.mnu");
  EXPECT_EQ(ShellWord("TOOLS\u03B1\u03B1.mnu"), "TOOLS\u03B1\u03B1.mnu");
  EXPECT_EQ(ShellWord("my menus/MAIN.mnu"), "'my menus/MAIN.mnu'");
  EXPECT_EQ(ShellWord("it's.mnu"), "'it'\\''s.mnu'");
  EXPECT_EQ(ShellWord("~/MAIN.mnu"), "'~/MAIN.mnu'");
  EXPECT_EQ(ShellWord("$HOME"), "'$HOME'");
  EXPECT_EQ(ShellWord(""), "''");
}

}  // namespace
}  // namespace veltro::store
