#include "shell/menu_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/stop.h"
#include "support/host_folder.h"
#include "support/menu_text_printer.h"

namespace veltro::shell {
namespace {

struct LookupCase {
  const char* menuName;      // as the command line gives it, upper-cased
  const char* files;         // the files of the folder, separated by blanks
  const char* expectedName;  // the menu name taken
};

void PrintTo(const LookupCase& lookup, std::ostream* out) {
  *out << lookup.menuName << " among [" << lookup.files << "]";
}

class WithoutMenuExtensionTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(WithoutMenuExtensionTest, DropsTheExtensionOnlyOfAMenuFileThatIsThere) {
  testing::HostFolder folder;
  std::istringstream names(GetParam().files);
  // Splits the list at blanks; an empty list writes nothing and leaves the folder empty.
  for (std::string name; names >> name;) folder.WriteFile(name, "1\r\n");
  EXPECT_EQ(WithoutMenuExtension(folder.files(), GetParam().menuName), GetParam().expectedName);
}

// MY.MNU becomes MY when MY.mnu is there, in either case of letters. It stays whole when
// MY.MNU.mnu exists too, because the name with .mnu added then comes first.
INSTANTIATE_TEST_SUITE_P(
    Names, WithoutMenuExtensionTest,
    ::testing::Values(LookupCase{"MY.MNU", "MY.mnu", "MY"}, LookupCase{"MY.MNU", "my.MNU", "MY"},
                      LookupCase{"MY.MNU", "", "MY.MNU"},
                      LookupCase{"MY.MNU", "MY.mnu MY.MNU.mnu", "MY.MNU"},  // the plain rule
                      LookupCase{"MAIN", "MAIN.mnu", "MAIN"}, LookupCase{".MNU", ".mnu", ".MNU"},
                      LookupCase{"MY.MNUX", "MY.MNUX", "MY.MNUX"}));

// The stop of OpenStartMenu, or nothing when it opened the file.
std::optional<platform::StopError> StopOfOpening(const testing::HostFolder& folder,
                                                 const Text& menuName, store::PathsShown shown) {
  try {
    OpenStartMenu(folder.files(), menuName, shown);
    return std::nullopt;
  } catch (const platform::StopError& stop) {
    return stop;
  }
}

TEST(OpenStartMenu, AMissSaysWhereItLookedAndSuggestsTheNearestMenuFile) {
  testing::HostFolder folder;
  const std::string where = "looked for in " + folder.path().string();
  auto stop = StopOfOpening(folder, "NONE", store::PathsShown::kAsGiven);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->report, "File not found");
  EXPECT_EQ(stop->file, "NONE.mnu");
  EXPECT_EQ(stop->advice, where);

  folder.WriteFile("MAIN.mnu", "1\r\n");
  folder.WriteFile("MAIN.txt", "1\r\n");
  stop = StopOfOpening(folder, "MIAN", store::PathsShown::kAsGiven);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->advice, where + "; did you mean MAIN.mnu?");
  stop = StopOfOpening(folder, "MIAN", store::PathsShown::kAbsolute);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->advice, where + "; did you mean " +
                              store::ShellWord((folder.path() / "MAIN.mnu").string()) + "?");
  stop = StopOfOpening(folder, "GAMES", store::PathsShown::kAsGiven);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->advice, where) << "no menu file is near GAMES";
}

TEST(OpenStartMenu, AFolderInThePlaceOfTheMenuFileSaysSo) {
  testing::HostFolder folder;
  std::filesystem::create_directory(folder.path() / "DIR.mnu");
  const auto stop = StopOfOpening(folder, "DIR", store::PathsShown::kAsGiven);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->report, "Path/File access error");
  EXPECT_EQ(stop->file, "DIR.mnu");
  EXPECT_EQ(stop->advice, "a folder, not a menu file");
}

TEST(MenuFileHint, PointsToTheMenuToolForWhatItCanExplain) {
  testing::HostFolder folder;
  const std::string hint =
      "\"veltro-menu check TOOLS\u03B1\u03B1.mnu\" shows the line and how to mend it";
  const Text menu = "TOOLS\xE0\xE0";
  using platform::Failure;
  const auto hintFor = [&](Failure failure, const Text& file, store::PathsShown shown) {
    return MenuFileHint(folder.files(), platform::StopError{failure, file}, menu, shown);
  };
  const auto asGiven = store::PathsShown::kAsGiven;
  EXPECT_EQ(hintFor(Failure::kInputPastEndOfFile, menu + ".mnu", asGiven), hint);
  EXPECT_EQ(hintFor(Failure::kSubscriptOutOfRange, menu + ".mnu", asGiven), hint);
  EXPECT_EQ(hintFor(Failure::kFileNotFound, menu + ".mnu", asGiven), "");
  EXPECT_EQ(hintFor(Failure::kDiskFull, menu + ".mnu", asGiven), "");
  EXPECT_EQ(hintFor(Failure::kInputPastEndOfFile, "OTHER.mnu", asGiven), "");
}

// In a launcher loop the user stands elsewhere: the hint names the file by its absolute path,
// quoted for the shell where the path needs it.
TEST(MenuFileHint, NamesTheFileByItsAbsolutePathInALauncherLoop) {
  testing::HostFolder folder;
  std::filesystem::create_directory(folder.path() / "my menus");
  const platform::HostFiles files(folder.path() / "my menus");
  const auto hint =
      MenuFileHint(files, platform::StopError{platform::Failure::kInputPastEndOfFile, "LF.mnu"},
                   "LF", store::PathsShown::kAbsolute);
  EXPECT_EQ(hint, "\"veltro-menu check " +
                      store::ShellWord((folder.path() / "my menus" / "LF.mnu").string()) +
                      "\" shows the line and how to mend it");
  EXPECT_NE(hint.find("'"), std::string::npos) << "the blank is quoted";
}

TEST(OpenStartMenu, OpensAMenuFileThatIsThere) {
  testing::HostFolder folder;
  folder.WriteFile("MAIN.mnu", "1\r\n");
  EXPECT_EQ(OpenStartMenu(folder.files(), "MAIN", store::PathsShown::kAsGiven).bytes, "1\r\n");
}

}  // namespace
}  // namespace veltro::shell
