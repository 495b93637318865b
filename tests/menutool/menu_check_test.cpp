#include "menutool/menu_file_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "menutool/import_export.h"
#include "platform/files.h"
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

// The defaults carry meaning: a row with a line but no severity expects an error, and a row that
// does not mention loads expects the loader to accept the file. The two are independent, so a
// sub-menu name with a blank in it is an error although the file loads.
struct CheckCase {
  const char* name;
  std::string file;
  int line = 0;  // of the one problem; 0 for none
  Severity severity = Severity::kError;
  // Searched for inside the message, so a row can give only the part that matters. Left empty it
  // would match any text, which is harmless only in rows that expect no problem.
  const char* what = "";  // a part of the problem's text
  bool loads = true;      // whether veltro loads the file
};

// Prints the row's name in place of its fields, since the file's bytes can include NUL and other
// control characters.
void PrintTo(const CheckCase& check, std::ostream* out) {
  *out << check.name;
}

// GoogleTest makes this part of the test's name, so a row's name must be unique and hold only
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<CheckCase>& info) {
  return info.param.name;
}

// The problems of a menu file, gathered.
std::vector<Problem> CheckMenuFile(const std::string& file, const CheckContext& context = {}) {
  std::vector<Problem> problems;
  menutool::CheckMenuFile(platform::ByteBuffer(file), context,
                          [&problems](const Problem& problem) { problems.push_back(problem); });
  return problems;
}

bool HasErrors(const std::vector<Problem>& problems) {
  return std::any_of(problems.begin(), problems.end(),
                     [](const Problem& problem) { return problem.severity == Severity::kError; });
}

class CheckMenuFileTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckMenuFileTest, FindsTheProblemOnItsLine) {
  const CheckCase& check = GetParam();
  const auto problems = CheckMenuFile(check.file);
  if (check.line == 0) {
    // The message is built only when the expectation fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front().what;
  } else {
    // Ends the test unless there is exactly one problem, because the lines below read the first
    // element. The count can also be wrong by being zero, so the message checks for an empty list
    // before it calls back().
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems.back().what);
    EXPECT_EQ(problems[0].line, check.line);
    EXPECT_EQ(problems[0].severity, check.severity);
    EXPECT_NE(problems[0].what.find(check.what), std::string::npos) << problems[0].what;
    // A problem must also come with advice on how to mend it; the wording is left open.
    EXPECT_FALSE(problems[0].fix.empty());
  }
}

// Every file veltro's loader refuses has an error; the other errors are items that cannot run.
TEST_P(CheckMenuFileTest, AFileThatDoesNotLoadHasAnError) {
  const CheckCase& check = GetParam();
  store::OpenedMenuFile file{"MENU.mnu", platform::ByteBuffer(check.file)};
  // Only whether the loader throws is of interest; the menu it fills is not looked at.
  store::Menu model;
  bool loads = true;
  try {
    store::ReadMenuFile(file, model);
  } catch (const platform::StopError&) {
    loads = false;
  }
  EXPECT_EQ(loads, check.loads);
  // The rule runs one way. A refused file must have an error, but a file that loads may have one
  // too, so the reverse is not required.
  EXPECT_TRUE(loads || HasErrors(CheckMenuFile(check.file)));
}

// One byte, kept apart from the text around it. Written inside a longer literal, its hexadecimal
// escape would swallow a following digit or a letter from A to F.
const std::string kAlpha = "\xE0";

INSTANTIATE_TEST_SUITE_P(
    Problems, CheckMenuFileTest,
    ::testing::Values(
        CheckCase{
            .name = "AGoodMenu",
            .file = "* comment\r\n 2\r\n" + Item("One", "ls") + Item("Two", "TOOLS" + kAlpha)},
        CheckCase{.name = "LfLineEnds",
                  .file = "1\nTitle\nls\n\n\n\n\n",
                  .line = 1,
                  .what = "LF alone",
                  .loads = false},
        CheckCase{.name = "OneLfLineEnd",
                  .file = "1\r\nTitle\r\nls\nx\r\n\r\n\r\n\r\n",
                  .line = 3,
                  .what = "LF alone",
                  .loads = false},
        // A LF that no CR comes before is text to veltro, in a file that loads as well.
        CheckCase{.name = "LfInATitle",
                  .file = "1\r\nA\nB\r\nls\r\n\r\n\r\n\r\n\r\n",
                  .line = 2,
                  .severity = Severity::kWarning,
                  .what = "the title of item 1 holds a LF (byte 10) with no CR in front"},
        CheckCase{.name = "LoneCrLineEnds", .file = "1\rT\rls\r\r\r\r\r"},
        // Two CP437 box characters may form a UTF-8 sequence; the file as a whole is no UTF-8.
        CheckCase{.name = "BoxCharacters", .file = "1\r\n" + Item("\xC9\xCD\xBB \xCD\xBB", "ls")},
        CheckCase{.name = "CountNotANumber",
                  .file = "* c\r\nabc\r\n" + Item("T", "ls"),
                  .line = 2,
                  .what = "\"abc\" does not begin with a decimal digit, so veltro reads it as 0",
                  .loads = false},
        CheckCase{.name = "CountWithASign",
                  .file = "+1\r\n" + Item("T", "ls"),
                  .line = 1,
                  .what = "\"+1\" does not begin with a decimal digit",
                  .loads = false},
        CheckCase{.name = "CountInHexadecimal",
                  .file = "0x10\r\n" + Item("T", "ls"),
                  .line = 1,
                  .what = "\"0x10\" is not a number of 1 or more",
                  .loads = false},
        CheckCase{.name = "CountWithAnExponent",
                  .file = "1e3\r\n" + Item("T", "ls"),
                  .line = 1,
                  .severity = Severity::kWarning,
                  .what = "\"1e3\" is not plain decimal digits; veltro reads it as 1"},
        CheckCase{.name = "CountWithBlanksAndATab", .file = " 1\t\r\n" + Item("T", "ls")},
        CheckCase{.name = "CountZero",
                  .file = "0\r\n" + Item("T", "ls"),
                  .line = 1,
                  .what = "\"0\" is not a number of 1 or more",
                  .loads = false},
        CheckCase{.name = "BlankLineAsCount",
                  .file = "\r\n1\r\n" + Item("T", "ls"),
                  .line = 1,
                  .what = "count line is empty",
                  .loads = false},
        CheckCase{.name = "OnlyComments",
                  .file = "* a\r\n* b\r\n",
                  .line = 3,
                  .what = "no count line",
                  .loads = false},
        CheckCase{
            .name = "EmptyFile", .file = "", .line = 1, .what = "no count line", .loads = false},
        CheckCase{.name = "CountWithAWord",
                  .file = "1 item\r\n" + Item("T", "ls"),
                  .line = 1,
                  .severity = Severity::kWarning,
                  .what = "is not plain decimal digits; veltro reads it as 1"},
        CheckCase{.name = "FewerItems",
                  .file = "3\r\n" + Item("A", "ls") + Item("B", "ls"),
                  .line = 14,
                  .what = "ends after 2 items, but the count line (line 1) gives 3",
                  .loads = false},
        CheckCase{.name = "AnItemCutShort",
                  .file = "2\r\n" + Item("A", "ls") + "B\r\nls\r\nhelp\r\n",
                  .line = 11,
                  .what = "in item 2 (its help line 2 is missing)",
                  .loads = false},
        CheckCase{.name = "LastLineWithoutCrLf", .file = "1\r\nT\r\nls\r\n\r\n\r\n\r\nlast"},
        CheckCase{.name = "LongTitle",
                  .file = "1\r\n" + Item(std::string(41, 't'), "ls"),
                  .line = 2,
                  .severity = Severity::kWarning,
                  .what = "title of item 1 is 41 characters long"},
        CheckCase{.name = "TitleOfForty",
                  .file = "1\r\n" +
                          Item(std::string(40, 't'), std::string(30, 'c'), std::string(75, 'h'))},
        CheckCase{
            .name = "LongCommand",
            .file = "1\r\n" + Item("T", std::string(421, 'c')),
            .line = 3,
            .severity = Severity::kNote,
            .what = "command of item 1 is 421 characters long; the box shows the first 30; the "
                    "command runs whole"},
        CheckCase{.name = "LongHelpLine",
                  .file = "1\r\n" + Item("T", "ls", std::string(76, 'h')),
                  .line = 4,
                  .severity = Severity::kWarning,
                  .what = "help line 1 of item 1 is 76 characters long"},
        CheckCase{.name = "BlankInASubmenuName",
                  .file = "1\r\n" + Item("T", "MY TOOLS" + kAlpha),
                  .line = 3,
                  .what = "holds a blank"},
        CheckCase{.name = "DotInASubmenuName",
                  .file = "1\r\n" + Item("T", "A.B" + kAlpha),
                  .line = 3,
                  .what = "holds \".\""},
        CheckCase{.name = "SubmenuInAFolder", .file = "1\r\n" + Item("T", "C:\\X\\Y" + kAlpha)},
        CheckCase{.name = "SubmenuClimbingOut",
                  .file = "1\r\n" + Item("T", "X\\..\\..\\Y" + kAlpha),
                  .line = 3,
                  .what = "climbs out of the menu's folder"},
        CheckCase{.name = "SlashInASubmenuName",
                  .file = "1\r\n" + Item("T", "../Y" + kAlpha),
                  .line = 3,
                  .what = "holds \".\""},
        CheckCase{.name = "AbsoluteSubmenuName",
                  .file = "1\r\n" + Item("T", "/abs/path/ABS" + kAlpha),
                  .line = 3,
                  .what = "holds \"/\""},
        CheckCase{.name = "FolderOfAnUnnamedSubmenu",
                  .file = "1\r\n" + Item("T", "X\\" + kAlpha),
                  .line = 3,
                  .what = "no name in front of the mark"},
        CheckCase{.name = "PercentInASubmenuName",
                  .file = "1\r\n" + Item("T", "Q%0" + kAlpha),
                  .line = 3,
                  .what = "holds \"%\", which its loop batch would read as a parameter"},
        CheckCase{.name = "TextBehindTheMark",
                  .file = "1\r\n" + Item("T", "7" + kAlpha + "  B"),
                  .line = 3,
                  .what = "holds a blank"},
        CheckCase{.name = "UnnamedSubmenu",
                  .file = "1\r\n" + Item("T", kAlpha),
                  .line = 3,
                  .what = "no name in front of the mark"},
        CheckCase{.name = "SubmenuOnDriveC", .file = "1\r\n" + Item("T", "C:\\TOOLS" + kAlpha)},
        CheckCase{.name = "Utf8AlphaInACommand",
                  .file = "1\r\n" + Item("T", "TOOLS\xCE\xB1"),
                  .line = 3,
                  .what = "written in UTF-8, so the item is no sub-menu"},
        CheckCase{.name = "Utf8InATitle",
                  .file = "1\r\n" + Item("Caf\xC3\xA9", "ls"),
                  .line = 2,
                  .severity = Severity::kWarning,
                  .what = "UTF-8 text, which veltro shows as \"Caf\u251C\u2310\""},
        CheckCase{.name = "NulBytes",
                  .file = "1\r\n" + Item(std::string("T\0\0", 3), "ls") + std::string(1, '\0'),
                  .line = 2,
                  .severity = Severity::kWarning,
                  .what = "3 NUL bytes, the first on this line; veltro drops them"},
        CheckCase{.name = "EndOfFileByteAtTheEnd",
                  .file = "1\r\n" + Item("T", "ls") + "\x1a",
                  .line = 8,
                  .severity = Severity::kNote,
                  .what = "ends in byte 26 (^Z)"},
        CheckCase{.name = "EndOfFileByteBeforeMore",
                  .file = "1\r\n" + Item("T", "ls") + "\x1a" + "more",
                  .line = 8,
                  .severity = Severity::kWarning,
                  .what = "byte 26 (^Z) ends the file here, before 4 more bytes"},
        CheckCase{.name = "LinesAfterTheLastItem",
                  .file = "1\r\n" + Item("T", "ls") + "x\r\ny\r\n",
                  .line = 8,
                  .severity = Severity::kWarning,
                  .what = "2 lines follow the last item"}),
    CaseName);

// Whatever veltro loads and saves checks without errors, and comes back from export and import:
// LF and CR within a line, a CR alone as a line end, NUL and byte 26.
TEST(CheckMenuFile, AFileVeltroSavedChecksWithoutErrorsAndComesBackFromItsText) {
  using namespace std::string_literals;
  const std::vector<std::string> loaded = {
      "1\r\nA\nB\r\nls\nx\r\n\r\n\r\n\r\n\r\n",
      "1\rA\n\rB\rls\r\r\r\r\r",
      "1\r\nT\0\r\nTOOLS\xE0\r\n\n\r\r\n\r\n\r\nend\n\x1A"s,
  };
  for (const std::string& file : loaded) {
    store::OpenedMenuFile opened{"MENU.mnu", platform::ByteBuffer(file)};
    store::Menu menu;
    store::ReadMenuFile(opened, menu);
    std::string saved;
    store::WriteMenuFile(menu, [&saved](std::string_view bytes) { saved += bytes; });
    const auto problems = CheckMenuFile(saved);
    EXPECT_FALSE(HasErrors(problems)) << problems.front().what;

    const ImportedLines imported = Imported(Exported(saved));
    EXPECT_TRUE(imported.errors.empty()) << imported.errors.front().what;
    EXPECT_EQ(platform::CrLfLines(imported.lines), saved);
  }
}

TEST(CheckMenuFile, ListsEveryProblemInLineOrder) {
  const auto problems =
      CheckMenuFile("3 items\r\n" + Item(std::string(45, 't'), "A B" + kAlpha) + Item("B", "ls"));
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].line, 1);
  EXPECT_EQ(problems[1].line, 2);
  EXPECT_EQ(problems[2].line, 3);
  EXPECT_EQ(problems[3].line, 14);
  // The missing item has to remain an error even with a mere warning on the count line, because
  // the loader refuses such a file.
  EXPECT_EQ(problems[3].severity, Severity::kError);
}

// The problems found in the bytes (NUL, byte 26) stand among those of the lines, in line order.
TEST(CheckMenuFile, PutsTheDroppedBytesAmongTheLines) {
  using namespace std::string_literals;
  const auto problems =
      CheckMenuFile("2 items\r\n" + Item("A\nB", "ls") + Item("T\0"s, "x") + "extra\r\n\x1a");
  const std::vector<std::pair<int, Severity>> expected = {{1, Severity::kWarning},
                                                          {2, Severity::kWarning},
                                                          {8, Severity::kWarning},
                                                          {14, Severity::kWarning},
                                                          {15, Severity::kNote}};
  ASSERT_EQ(problems.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(problems[i].line, expected[i].first) << problems[i].what;
    EXPECT_EQ(problems[i].severity, expected[i].second) << problems[i].what;
  }
  EXPECT_NE(problems[2].what.find("NUL"), std::string::npos) << problems[2].what;
  EXPECT_NE(problems[4].what.find("byte 26"), std::string::npos) << problems[4].what;
}

}  // namespace
}  // namespace veltro::menutool
