/*
 * Checks how a menu name from the command line leads to a menu file, and what advice goes with a
 * failure. The name and opening tests each fill a folder of their own first, since the results
 * depend on which files are in it. The hint test needs no folder, only a StopError and the menu's
 * name.
 */
#include "shell/menu_lookup.h"

#include <gtest/gtest.h>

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

TEST(OpenStartMenu, AMissingMenuFileSaysInWhichFolderItWasLookedFor) {
  testing::HostFolder folder;
  try {
    OpenStartMenu(folder.files(), "NONE");
    FAIL() << "no stop";
  } catch (const platform::StopError& stop) {
    EXPECT_EQ(stop.report, "File not found");
    EXPECT_EQ(stop.file, "NONE.mnu");
    EXPECT_EQ(stop.advice, "looked for in " + folder.files().folder().string());
  }
}

TEST(MenuFileHint, PointsToTheMenuToolForWhatItCanExplain) {
  const Text hint = "\"veltro-menu check TOOLS\u03B1\u03B1.mnu\" shows the line and how to mend it";
  // The name is in CP437, where byte E0 is the alpha that the hint shows as U+03B1.
  const Text menu = "TOOLS\xE0\xE0";
  using platform::Failure;
  EXPECT_EQ(MenuFileHint(platform::StopError{Failure::kInputPastEndOfFile, menu + ".mnu"}, menu),
            hint);
  EXPECT_EQ(MenuFileHint(platform::StopError{Failure::kSubscriptOutOfRange, menu + ".mnu"}, menu),
            hint);
  // A missing file or a full disk gets no hint, as no line of the menu is at fault.
  EXPECT_EQ(MenuFileHint(platform::StopError{Failure::kFileNotFound, menu + ".mnu"}, menu), "");
  EXPECT_EQ(MenuFileHint(platform::StopError{Failure::kDiskFull, menu + ".mnu"}, menu), "");
  // The kind of failure fits, but it concerns another file than the menu's.
  EXPECT_EQ(MenuFileHint(platform::StopError{Failure::kInputPastEndOfFile, "OTHER.mnu"}, menu), "");
}

TEST(OpenStartMenu, OpensAMenuFileThatIsThere) {
  testing::HostFolder folder;
  folder.WriteFile("MAIN.mnu", "1\r\n");
  EXPECT_EQ(OpenStartMenu(folder.files(), "MAIN").bytes, "1\r\n");
}

}  // namespace
}  // namespace veltro::shell
