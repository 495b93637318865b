#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/stop.h"
#include "store/menu_file.h"
#include "support/host_folder.h"
#include "support/menu_items.h"
#include "support/menu_text_printer.h"

namespace veltro::store {
namespace {

using namespace std::string_literals;

// No count line is included, so a test puts its own in front and may choose a count that doesn't
// match the two records.
const std::string kTwoRecords =
    "First\r\nCMD1\r\nhelp 1a\r\nhelp 1b\r\nhelp 1c\r\nhelp 1d\r\n"
    "Second\r\nCMD2\r\nhelp 2a\r\nhelp 2b\r\nhelp 2c\r\nhelp 2d\r\n";

std::string Records(int count) {
  std::string bytes;
  for (int item = 1; item <= count; ++item) {
    const std::string n = std::to_string(item);
    bytes +=
        "T" + n + "\r\nC" + n + "\r\nh" + n + "a\r\nh" + n + "b\r\nh" + n + "c\r\nh" + n + "d\r\n";
  }
  return bytes;
}

class LoadMenuTest : public ::testing::Test {
 protected:
  Menu Load(const std::string& bytes) {
    folder_.WriteFile("MAIN.mnu", bytes);
    Menu model;
    model.menuName = "MAIN";
    LoadMenu(folder_.files(), model);
    return model;
  }

  // The stop that loading `menuName` ends in.
  platform::StopError LoadStop(const Text& menuName) {
    Menu model;
    model.menuName = menuName;
    try {
      LoadMenu(folder_.files(), model);
    } catch (const platform::StopError& stop) {
      return stop;
    }
    // ADD_FAILURE records the failure and goes on; FAIL() can't be used here, as it returns
    // without a value. The StopError below just gives the caller something to compare.
    ADD_FAILURE() << "loading " << menuName << " did not stop";
    return platform::StopError(platform::Failure::kInternalError, "");
  }

  // GoogleTest builds a new fixture for each test, so no MAIN.mnu is left over from another one;
  // the test for a missing file depends on that.
  testing::HostFolder folder_;
};

TEST_F(LoadMenuTest, CommentsInFrontOfTheCountAreSkippedAndEmptyTitleSlotsHoldABlank) {
  const Menu model = Load("* one\r\n*two\r\n*\r\n2\r\n" + kTwoRecords);
  EXPECT_EQ(model.itemCount(), 2);
  const std::vector<Text> slots = testing::TitleSlotsOf(model);
  ASSERT_EQ(slots.size(), 15u);
  EXPECT_EQ(slots[0], "First");
  EXPECT_EQ(slots[1], "Second");
  for (size_t slot = 3; slot <= 15; ++slot) EXPECT_EQ(slots[slot - 1], " ") << "slot " << slot;
  EXPECT_EQ(model.command(1), "CMD1");
  EXPECT_EQ(model.command(2), "CMD2");
  EXPECT_EQ(model.textsOf(1).helpLines, (HelpLines{"help 1a", "help 1b", "help 1c", "help 1d"}));
  EXPECT_EQ(model.textsOf(2).helpLines, (HelpLines{"help 2a", "help 2b", "help 2c", "help 2d"}));
}

TEST_F(LoadMenuTest, AStarAfterTheCountLineIsDataAndTextsKeepEveryByte) {
  const Menu model = Load("1\r\n*starred\r\n  \"C:\\A.EXE\", x \r\n*help\r\n\t\r\n\r\n!!warn\r\n");
  EXPECT_EQ(model.title(1), "*starred");
  EXPECT_EQ(model.command(1), "  \"C:\\A.EXE\", x ");
  EXPECT_EQ(model.textsOf(1).helpLines, (HelpLines{"*help", "\t", "", "!!warn"}));
}

TEST_F(LoadMenuTest, CountLinesAsTheWriterAndTheSeedWriteThemBothLoad) {
  EXPECT_EQ(Load(" 2\r\n" + kTwoRecords).itemCount(), 2);
  EXPECT_EQ(Load("2\r\n" + kTwoRecords).itemCount(), 2);
}

TEST_F(LoadMenuTest, ALastLineWithoutCrLfAndBytesAfterTheRecordsAreHandled) {
  const std::string withoutLastLineEnd = "2\r\n" + kTwoRecords.substr(0, kTwoRecords.size() - 2);
  EXPECT_EQ(Load(withoutLastLineEnd).helpLine(2, 4), "help 2d");
  const Menu model = Load("1\r\n" + kTwoRecords + "junk");
  EXPECT_EQ(model.itemCount(), 1);
  EXPECT_EQ(model.command(1), "CMD1");
  EXPECT_EQ(model.spareTitle(1), " ");
}

// Loaded texts are found again through the menu's index of the file's bytes: across line ends
// of one byte and of two, and across lengths around the longest line the index holds.
struct IndexedTextsCase {
  const char* name;
  std::vector<Text> lines;            // the six texts of each item, in file order
  std::vector<std::string> lineEnds;  // one per line, taken in turn
};

TEST_F(LoadMenuTest, EveryTextReadsBackAsTheFileHoldsIt) {
  const Text longest(65535, 'x');
  const std::vector<IndexedTextsCase> cases = {
      {"CR LF", {"T", "C", "1", "2", "3", "4", "U", "D", "5", "6", "7", "8"}, {"\r\n"}},
      {"CR alone", {"T", "C", "1", "2", "3", "4", "U", "D", "5", "6", "7", "8"}, {"\r"}},
      {"CR and CR LF mixed",
       {"T", "", "1", "", "3", "4", "", "D", "5", "6", "", ""},
       {"\r", "\r\n", "\r\n", "\r"}},
      {"lengths around the longest indexed line",
       {longest, longest + "y", "", "h", longest, "", "T", "C", Text(70000, 'h'), "2", "3", "4"},
       {"\r\n", "\r"}},
  };
  for (const IndexedTextsCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = std::to_string(c.lines.size() / LinesPerItem) + "\r\n";
    for (size_t line = 0; line < c.lines.size(); ++line) {
      bytes += c.lines[line] + c.lineEnds[line % c.lineEnds.size()];
    }
    const Menu model = Load(bytes);
    ASSERT_EQ(static_cast<size_t>(model.itemCount()) * LinesPerItem, c.lines.size());
    for (int item = 1; item <= model.itemCount(); ++item) {
      const auto first = static_cast<size_t>(item - 1) * LinesPerItem;
      EXPECT_EQ(model.title(item), c.lines[first]) << "item " << item;
      EXPECT_EQ(model.command(item), c.lines[first + 1]) << "item " << item;
      for (int line = 1; line <= HelpLinesPerItem; ++line) {
        EXPECT_EQ(model.helpLine(item, line), c.lines[first + 1 + static_cast<size_t>(line)])
            << "item " << item << ", help line " << line;
      }
    }
    // A changed text is the item's own; the item's other texts and the other items stay.
    Menu changed = model;
    changed.editCommand(1) = "changed";
    EXPECT_EQ(changed.command(1), "changed");
    EXPECT_EQ(changed.textsOf(1).helpLines, model.textsOf(1).helpLines);
    EXPECT_EQ(changed.title(1), model.title(1));
    EXPECT_EQ(changed.textsOf(2), model.textsOf(2));
  }
}

TEST_F(LoadMenuTest, NulBytesAreDroppedAndByte26EndsTheFile) {
  // "\0" stands apart from "1" because "\01" would be a single octal escape. The s suffix keeps
  // the length, where a plain literal would end at its first NUL on the way into a string.
  const Menu model = Load(
      "\0"s
      "1\r\nTi\0tle\r\nCMD\r\na\r\nb\r\nc\r\nd\x1a"
      "ignored\r\n"s);
  EXPECT_EQ(model.title(1), "Title");
  EXPECT_EQ(model.helpLine(1, 4), "d");
}

TEST_F(LoadMenuTest, AChangedTextIsTheChangedModelsOwnAndCopiesKeepTheFilesBytes) {
  Menu model = Load("2\r\n" + kTwoRecords);
  Menu copy = model;
  model.editTitle(1) += " changed";
  model.editHelpLine(2, 4).clear();
  EXPECT_EQ(model.title(1), "First changed");
  EXPECT_EQ(std::as_const(model).helpLine(2, 4), "");
  EXPECT_EQ(copy.title(1), "First");
  EXPECT_EQ(copy.helpLine(2, 4), "help 2d");
  model = Menu();
  EXPECT_EQ(std::as_const(copy).command(2), "CMD2") << "the copy outlives the model it came from";
}

TEST_F(LoadMenuTest, TitleSlotsAreTheLargerOfTheCountAnd15) {
  const Menu fifteen = Load("15\r\n" + Records(15));
  EXPECT_EQ(testing::TitleSlotsOf(fifteen).size(), 15u);
  EXPECT_EQ(fifteen.title(15), "T15");
  const Menu twenty = Load("20\r\n" + Records(20));
  EXPECT_EQ(testing::TitleSlotsOf(twenty).size(), 20u);
  EXPECT_EQ(testing::ItemsOf(twenty).size(), 20u);
  EXPECT_EQ(twenty.helpLine(20, 3), "h20c");
}

TEST_F(LoadMenuTest, MainFindsAFileWhoseNameDiffersInCase) {
  folder_.WriteFile("main.mnu", "1\r\n" + kTwoRecords);
  Menu model;
  model.menuName = "MAIN";
  LoadMenu(folder_.files(), model);
  EXPECT_EQ(model.title(1), "First");
}

TEST_F(LoadMenuTest, OpenTakesTheBytesAndReadEmptiesThemAsItClosesTheFile) {
  folder_.WriteFile("MAIN.mnu", "1\r\n" + kTwoRecords);
  OpenedMenuFile file = OpenMenuFile(folder_.files(), "MAIN");
  EXPECT_EQ(file.name, "MAIN.mnu");
  EXPECT_EQ(file.bytes, "1\r\n" + kTwoRecords);
  Menu model;
  ReadMenuFile(file, model);
  EXPECT_EQ(model.itemCount(), 1);
  EXPECT_TRUE(file.bytes.empty());
}

TEST_F(LoadMenuTest, OpenFailsFileNotFoundOrPathNotFoundNamingTheFile) {
  const platform::StopError missingFile = LoadStop("MAIN");
  EXPECT_EQ(missingFile.report, "File not found");
  EXPECT_EQ(missingFile.file, "MAIN.mnu");
  const platform::StopError missingFolder = LoadStop("NOWHERE/MAIN");
  EXPECT_EQ(missingFolder.report, "Path not found");
  EXPECT_EQ(missingFolder.file, "NOWHERE/MAIN.mnu");
}

struct FailureCase {
  const char* cause;
  std::string bytes;
  std::string report;
  // Expected to be non-empty in the two cases where the read runs past the end of a file that has
  // a LF without a CR in front of it.
  std::string advice;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.cause;
}

const char kPastEnd[] = "Input past end of file";
const char kBadCount[] = "Subscript out of range";
const char kCrLfAdvice[] = "menu files need CR LF line ends";

class LoadFailure : public LoadMenuTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailure, StopsWithTheReportAndTheFileNameAndLeavesTheModel) {
  const FailureCase& c = GetParam();
  folder_.WriteFile("MAIN.mnu", c.bytes);
  OpenedMenuFile file = OpenMenuFile(folder_.files(), "MAIN");
  Menu model;
  model.AppendItem({"kept", "", {}});
  try {
    ReadMenuFile(file, model);
    ADD_FAILURE() << c.cause << ": no stop";
  } catch (const platform::StopError& stop) {
    EXPECT_EQ(stop.report, c.report) << c.cause;
    EXPECT_EQ(stop.file, "MAIN.mnu") << c.cause;
    EXPECT_EQ(stop.advice, c.advice) << c.cause;
  }
  EXPECT_EQ(model.itemCount(), 1) << c.cause;
  EXPECT_EQ(model.title(1), "kept") << c.cause;
}

// In the LF-only case the whole file is one line: the count reads as 2, since the digits end at
// "First", and the first title is then past the end. In the record cut short, the fourth help line
// is missing. An empty line in front is taken as the count line and reads as 0, which is refused.
// "\x1a" and "1" are separate literals because "\x1a1" would be one escape.
INSTANTIATE_TEST_SUITE_P(
    MenuFile, LoadFailure,
    ::testing::Values(
        FailureCase{"an empty file", "", kPastEnd, ""},
        FailureCase{"a file of NUL bytes", "\0\0\0"s, kPastEnd, ""},
        FailureCase{"a file ended by byte 26 at once",
                    "\x1a"
                    "1\r\n",
                    kPastEnd, ""},
        FailureCase{"only comment lines", "*a\r\n*b\r\n", kPastEnd, ""},
        FailureCase{"a count of 0", "0\r\n" + kTwoRecords, kBadCount, ""},
        FailureCase{"a negative count", "-1\r\n" + kTwoRecords, kBadCount, ""},
        FailureCase{"an empty line in front of the count", "\r\n2\r\n" + kTwoRecords, kBadCount,
                    ""},
        FailureCase{"a count line of a word", "two\r\n" + kTwoRecords, kBadCount, ""},
        FailureCase{"a count line with a sign", "+2\r\n" + kTwoRecords, kBadCount, ""},
        FailureCase{"fewer records than the count", "3\r\n" + kTwoRecords, kPastEnd, ""},
        FailureCase{"a record cut short", "1\r\nT\r\nC\r\na\r\nb\r\nc\r\n", kPastEnd, ""},
        FailureCase{"a huge count on a short file", "999999999999\r\n" + kTwoRecords, kPastEnd, ""},
        FailureCase{"a count past every limit", std::string(300, '9') + "\r\n", kPastEnd, ""},
        FailureCase{"LF-only line ends", "2\nFirst\nCMD1\na\nb\nc\nd\nSecond\nCMD2\na\nb\nc\nd\n",
                    kPastEnd, kCrLfAdvice},
        FailureCase{"a stray LF in a short file", "1\r\nT\nC\r\na\r\nb\r\nc\r\n", kPastEnd,
                    kCrLfAdvice}));

}  // namespace
}  // namespace veltro::store
