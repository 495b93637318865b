#include "menutool/menu_check.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/stop.h"
#include "store/menu_file.h"
#include "support/menu_text_printer.h"

namespace veltro::menutool {
namespace {

// Six CR LF lines of an item with this title and command.
std::string Item(const std::string& title, const std::string& command,
                 const std::string& help1 = "help") {
  return title + "\r\n" + command + "\r\n" + help1 + "\r\n\r\n\r\n\r\n";
}

struct CheckCase {
  const char* name;
  std::string file;
  int line;  // of the one problem; 0 for none
  Severity severity;
  const char* what;   // a part of the problem's text
  bool loads = true;  // whether veltro loads the file
};

void PrintTo(const CheckCase& check, std::ostream* out) {
  *out << check.name;
}

std::string CaseName(const ::testing::TestParamInfo<CheckCase>& info) {
  return info.param.name;
}

class CheckMenuFileTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckMenuFileTest, FindsTheProblemOnItsLine) {
  const CheckCase& check = GetParam();
  const auto problems = CheckMenuFile(check.file);
  if (check.line == 0) {
    EXPECT_TRUE(problems.empty()) << problems.front().what;
  } else {
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems.back().what);
    EXPECT_EQ(problems[0].line, check.line);
    EXPECT_EQ(problems[0].severity, check.severity);
    EXPECT_NE(problems[0].what.find(check.what), std::string::npos) << problems[0].what;
    EXPECT_FALSE(problems[0].fix.empty());
  }
}

// Every file veltro's loader refuses has an error; the other errors are items that cannot run.
TEST_P(CheckMenuFileTest, AFileThatDoesNotLoadHasAnError) {
  const CheckCase& check = GetParam();
  store::OpenedMenuFile file{"MENU.mnu", platform::ByteBuffer(check.file)};
  store::MenuModel model;
  bool loads = true;
  try {
    store::ReadMenuFile(file, model);
  } catch (const platform::StopError&) {
    loads = false;
  }
  EXPECT_EQ(loads, check.loads);
  EXPECT_TRUE(loads || HasErrors(CheckMenuFile(check.file)));
}

const std::string kAlpha = "\xE0";

INSTANTIATE_TEST_SUITE_P(
    Problems, CheckMenuFileTest,
    ::testing::Values(
        CheckCase{"AGoodMenu",
                  "* comment\r\n 2\r\n" + Item("One", "ls") + Item("Two", "TOOLS" + kAlpha), 0,
                  Severity::kError, ""},
        CheckCase{"LfLineEnds", "1\nTitle\nls\n\n\n\n\n", 1, Severity::kError, "LF alone", false},
        CheckCase{"OneLfLineEnd", "1\r\nTitle\r\nls\nx\r\n\r\n\r\n\r\n", 3, Severity::kError,
                  "LF alone", false},
        CheckCase{"CountNotANumber", "* c\r\nabc\r\n" + Item("T", "ls"), 2, Severity::kError,
                  "\"abc\" does not begin with a decimal digit, so veltro reads it as 0", false},
        CheckCase{"CountWithASign", "+1\r\n" + Item("T", "ls"), 1, Severity::kError,
                  "\"+1\" does not begin with a decimal digit", false},
        CheckCase{"CountInHexadecimal", "0x10\r\n" + Item("T", "ls"), 1, Severity::kError,
                  "\"0x10\" is not a number of 1 or more", false},
        CheckCase{"CountWithAnExponent", "1e3\r\n" + Item("T", "ls"), 1, Severity::kWarning,
                  "\"1e3\" is not plain decimal digits; veltro reads it as 1"},
        CheckCase{"CountWithBlanksAndATab", " 1\t\r\n" + Item("T", "ls"), 0, Severity::kError, ""},
        CheckCase{"CountZero", "0\r\n" + Item("T", "ls"), 1, Severity::kError,
                  "\"0\" is not a number of 1 or more", false},
        CheckCase{"BlankLineAsCount", "\r\n1\r\n" + Item("T", "ls"), 1, Severity::kError,
                  "count line is empty", false},
        CheckCase{"OnlyComments", "* a\r\n* b\r\n", 3, Severity::kError, "no count line", false},
        CheckCase{"EmptyFile", "", 1, Severity::kError, "no count line", false},
        CheckCase{"CountWithAWord", "1 item\r\n" + Item("T", "ls"), 1, Severity::kWarning,
                  "is not plain decimal digits; veltro reads it as 1"},
        CheckCase{"FewerItems", "3\r\n" + Item("A", "ls") + Item("B", "ls"), 14, Severity::kError,
                  "ends after 2 items, but the count line (line 1) gives 3", false},
        CheckCase{"AnItemCutShort", "2\r\n" + Item("A", "ls") + "B\r\nls\r\nhelp\r\n", 11,
                  Severity::kError, "in item 2 (its help line 2 is missing)", false},
        CheckCase{"LastLineWithoutCrLf", "1\r\nT\r\nls\r\n\r\n\r\n\r\nlast", 0, Severity::kError,
                  ""},
        CheckCase{"LongTitle", "1\r\n" + Item(std::string(41, 't'), "ls"), 2, Severity::kWarning,
                  "title of item 1 is 41 characters long"},
        CheckCase{"TitleOfForty",
                  "1\r\n" + Item(std::string(40, 't'), std::string(30, 'c'), std::string(75, 'h')),
                  0, Severity::kError, ""},
        CheckCase{"LongCommand", "1\r\n" + Item("T", std::string(421, 'c')), 3, Severity::kNote,
                  "command of item 1 is 421 characters long; the box shows the first 30; the "
                  "command runs whole"},
        CheckCase{"LongHelpLine", "1\r\n" + Item("T", "ls", std::string(76, 'h')), 4,
                  Severity::kWarning, "help line 1 of item 1 is 76 characters long"},
        CheckCase{"BlankInASubmenuName", "1\r\n" + Item("T", "MY TOOLS" + kAlpha), 3,
                  Severity::kError, "holds a blank"},
        CheckCase{"DotInASubmenuName", "1\r\n" + Item("T", "A.B" + kAlpha), 3, Severity::kError,
                  "holds \".\""},
        CheckCase{"SubmenuInAFolder", "1\r\n" + Item("T", "C:\\X\\Y" + kAlpha), 0, Severity::kError,
                  ""},
        CheckCase{"SubmenuClimbingOut", "1\r\n" + Item("T", "X\\..\\..\\Y" + kAlpha), 3,
                  Severity::kError, "climbs out of the menu's folder"},
        CheckCase{"SlashInASubmenuName", "1\r\n" + Item("T", "../Y" + kAlpha), 3, Severity::kError,
                  "holds \".\""},
        CheckCase{"AbsoluteSubmenuName", "1\r\n" + Item("T", "/abs/path/ABS" + kAlpha), 3,
                  Severity::kError, "holds \"/\""},
        CheckCase{"FolderOfAnUnnamedSubmenu", "1\r\n" + Item("T", "X\\" + kAlpha), 3,
                  Severity::kError, "no name in front of the mark"},
        CheckCase{"PercentInASubmenuName", "1\r\n" + Item("T", "Q%0" + kAlpha), 3, Severity::kError,
                  "holds \"%\", which its loop batch would read as a parameter"},
        CheckCase{"TextBehindTheMark", "1\r\n" + Item("T", "7" + kAlpha + "  B"), 3,
                  Severity::kError, "holds a blank"},
        CheckCase{"UnnamedSubmenu", "1\r\n" + Item("T", kAlpha), 3, Severity::kError,
                  "no name in front of the mark"},
        CheckCase{"SubmenuOnDriveC", "1\r\n" + Item("T", "C:\\TOOLS" + kAlpha), 0, Severity::kError,
                  ""},
        CheckCase{"Utf8AlphaInACommand", "1\r\n" + Item("T", "TOOLS\xCE\xB1"), 3, Severity::kError,
                  "written in UTF-8, so the item is no sub-menu"},
        CheckCase{"Utf8InATitle", "1\r\n" + Item("Caf\xC3\xA9", "ls"), 2, Severity::kWarning,
                  "UTF-8 text, which veltro shows as \"Caf\u251C\u2310\""},
        CheckCase{"NulBytes", "1\r\n" + Item(std::string("T\0\0", 3), "ls") + std::string(1, '\0'),
                  2, Severity::kWarning, "3 NUL bytes, the first on this line; veltro drops them"},
        CheckCase{"EndOfFileByteAtTheEnd", "1\r\n" + Item("T", "ls") + "\x1a", 8, Severity::kNote,
                  "ends in byte 26 (^Z)"},
        CheckCase{"EndOfFileByteBeforeMore", "1\r\n" + Item("T", "ls") + "\x1a" + "more", 8,
                  Severity::kWarning, "byte 26 (^Z) ends the file here, before 4 more bytes"},
        CheckCase{"LinesAfterTheLastItem", "1\r\n" + Item("T", "ls") + "x\r\ny\r\n", 8,
                  Severity::kWarning, "2 lines follow the last item"}),
    CaseName);

TEST(CheckMenuFile, ListsEveryProblemInLineOrder) {
  const auto problems =
      CheckMenuFile("3 items\r\n" + Item(std::string(45, 't'), "A B" + kAlpha) + Item("B", "ls"));
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].line, 1);
  EXPECT_EQ(problems[1].line, 2);
  EXPECT_EQ(problems[2].line, 3);
  EXPECT_EQ(problems[3].line, 14);
  EXPECT_EQ(problems[3].severity, Severity::kError);
}

}  // namespace
}  // namespace veltro::menutool
