#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/item_edit.h"
#include "store/menu_file.h"
#include "support/menu_file_bytes.h"
#include "support/menu_state.h"

namespace veltro::store {
namespace {

using namespace std::string_literals;

// A menu file of these records (six lines each) behind the count line `count`, every line
// ended by `lineEnd`.
std::string FileOf(const std::string& count, const std::vector<Text>& lines,
                   const std::string& lineEnd = "\r\n") {
  std::string bytes = count + lineEnd;
  for (const Text& line : lines) bytes += line + lineEnd;
  return bytes;
}

// `count` items, each of six short lines that name it.
std::vector<Text> NumberedLines(int count) {
  std::vector<Text> lines;
  for (int item = 1; item <= count; ++item) {
    const Text n = std::to_string(item);
    lines.insert(lines.end(), {"Title " + n, "CMD" + n, "help " + n, "b", "", "d"});
  }
  return lines;
}

std::shared_ptr<const platform::ByteBuffer> SharedBytes(std::string_view bytes) {
  return std::make_shared<const platform::ByteBuffer>(bytes);
}

Menu Read(std::string_view bytes, const Text& menuName) {
  Menu menu;
  menu.menuName = menuName;
  OpenedMenuFile file{MenuFileName(menuName), platform::ByteBuffer(bytes)};
  ReadMenuFile(file, menu);
  return menu;
}

Menu Loaded(const std::string& bytes) {
  return Read(bytes, "MAIN");
}

// A menu as it stands when it is saved: loaded, or built in memory, then changed.
struct SavedMenuCase {
  const char* name;
  std::string file;  // the bytes it is loaded from; empty for a menu built in memory
  void (*change)(Menu& menu);
};

void PrintTo(const SavedMenuCase& saved, std::ostream* out) {
  *out << saved.name;
}

void Unchanged(Menu& /*menu*/) {}

const std::vector<Text> kThreeItems = NumberedLines(3);
const std::string kThreeItemFile = FileOf(" 3", kThreeItems);
const Text kLongestIndexed(65535, 'i');
const Text kTooLongToIndex(65536, 'l');
// Longer than the pieces the writer hands on: it goes to the sink by itself.
const Text kLongerThanAChunk((size_t{1} << 20) + 3, 'c');

const SavedMenuCase kSavedMenus[] = {
    {"LoadedUnchanged", kThreeItemFile, Unchanged},
    {"LoadedWithCommentsAndACountOfNoBlank", "* a comment\r\n*\r\n" + FileOf("3", kThreeItems),
     Unchanged},
    {"LoadedWithLinesEndedByCrAlone", FileOf("3", kThreeItems, "\r"), Unchanged},
    {"LoadedWithoutTheLastLineEndAndLinesBehindTheRecords",
     FileOf(" 2", NumberedLines(2)) + "behind\r\nthe records\r\nno end", Unchanged},
    {"LoadedWithNulBytesAndAByte26",
     "\0 2\r\nTi\0tle\r\nC\r\na\r\nb\r\nc\r\nd\r\n"
     "T2\r\nC2\r\ne\r\nf\0\r\ng\r\nh\x1a ignored\r\n"s,
     Unchanged},
    {"LoadedThenTitleAndHelpLineEdited", kThreeItemFile,
     [](Menu& menu) {
       menu.editTitle(2) = "A new title";
       menu.editHelpLine(3, 4) = "";
     }},
    {"LoadedThenItemInserted", kThreeItemFile, [](Menu& menu) { InsertItem(menu, 1); }},
    {"LoadedThenItemDeleted", kThreeItemFile, [](Menu& menu) { DeleteItem(menu, 2); }},
    {"LoadedThenEditedDeletedAndInsertedIntoTheFreedEntry", kThreeItemFile,
     [](Menu& menu) {
       menu.editCommand(1) = "EDITED";
       menu.editTitle(3) = "to go";
       DeleteItem(menu, 3);
       InsertItem(menu, 0);
       InsertItem(menu, 3);
       menu.editHelpLine(4, 2) = "typed into the inserted item";
     }},
    {"BuiltInMemory", "",
     [](Menu& menu) {
       menu.AppendItem({"One", "C:\\ONE.EXE", {"1", "", "3", "4"}});
       menu.AppendItem({"Two", "", {"", "", "", ""}});
     }},
    {"TextsWithABareLfInsideAndAtTheEnd", kThreeItemFile,
     [](Menu& menu) {
       menu.editTitle(1) = "two\nlines";
       menu.editHelpLine(2, 1) = "ends in LF\n\n";
     }},
    {"TextsWithACrInsideAndALfCrPair", kThreeItemFile,
     [](Menu& menu) {
       menu.editTitle(1) = "a CR\rinside";
       menu.editCommand(1) = "\rfirst";
       menu.editHelpLine(1, 1) = "LF then CR\n\rtext";
     }},
    {"TextsWithNulBytesAndByte26", kThreeItemFile,
     [](Menu& menu) {
       menu.editTitle(2) = "N\0U\0L"s;
       menu.editCommand(2) = "end\x1a of file";
     }},
    {"LoadedWithABareLf",
     FileOf(" 2", {"line\nwith LF", "C", "", "", "", "", "T", "C", "", "", "", ""}), Unchanged},
    {"LoadedWithABareLfThatIsEditedAway",
     FileOf(" 2", {"line\nwith LF", "C", "", "", "", "", "T", "C", "", "", "", ""}),
     [](Menu& menu) { menu.editTitle(1) = "plain"; }},
    {"LoadedWithALfCrPairInALine", FileOf(" 1", {"LF\n\rCR", "C", "a", "b", "c", "d"}), Unchanged},
    {"LoadedWithLinesAroundTheLongestIndexed",
     FileOf(" 3", {"T", kLongestIndexed, "", "", "", "",   //
                   "T", "C", "", kTooLongToIndex, "", "",  //
                   kLongerThanAChunk, "C", "", "", "", "last"}),
     Unchanged},
    {"EditedToLinesAroundTheLongestIndexed", kThreeItemFile,
     [](Menu& menu) {
       menu.editTitle(1) = kLongestIndexed;
       menu.editHelpLine(2, 3) = kTooLongToIndex;
       menu.editCommand(3) = kLongerThanAChunk;
     }},
    {"LongLineEditedShort",
     FileOf(" 2", {"T", "C", kTooLongToIndex, "", "", "", "T2", "C2", "", "", "", ""}),
     [](Menu& menu) { menu.editHelpLine(1, 1) = "short"; }},
    {"ManyItemsOneEditedInTheMiddle", FileOf(" 40000", NumberedLines(40000)),
     [](Menu& menu) { menu.editTitle(20000) = "changed"; }},
};

class ViewWrittenTest : public ::testing::TestWithParam<SavedMenuCase> {};

// Each save is followed by another, after a change to the menu the first left.
TEST_P(ViewWrittenTest, LeavesTheMenuAsReadingTheWrittenBytesWould) {
  const SavedMenuCase& saved = GetParam();
  Menu menu;
  menu.menuName = "MAIN";
  if (!saved.file.empty()) menu = Loaded(saved.file);
  saved.change(menu);
  for (int save = 1; save <= 2; ++save) {
    SCOPED_TRACE("save " + std::to_string(save));
    const std::optional<platform::FileStamp> stamp = menu.fileStamp;
    const std::string written = MenuFileBytes(menu);
    menu.ViewWritten(SharedBytes(written));
    const Menu read = Read(written, menu.menuName);
    EXPECT_EQ(testing::MenuStateDifference(menu, read), "");
    EXPECT_EQ(menu.fileStamp, stamp) << "the stamp is the saver's";
    EXPECT_EQ(MenuFileBytes(menu), written);
    menu.editCommand(menu.itemCount()) = "changed after save " + std::to_string(save);
  }
}

INSTANTIATE_TEST_SUITE_P(SavedMenus, ViewWrittenTest, ::testing::ValuesIn(kSavedMenus),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewWrittenBytesTest, BytesOfAnotherLengthLeaveTheMenuAsItWas) {
  Menu menu = Loaded(kThreeItemFile);
  menu.editTitle(1) = "changed";
  InsertItem(menu, 2);
  const Menu before = menu;
  const std::string written = MenuFileBytes(menu);
  const std::vector<std::string> others = {
      written.substr(0, written.size() - 1),
      written + "\r\n",
      MenuFileBytes(Loaded(kThreeItemFile)),
      "",
  };
  for (const std::string& other : others) {
    SCOPED_TRACE(other.size());
    EXPECT_THROW(menu.ViewWritten(SharedBytes(other)), std::logic_error);
    EXPECT_EQ(testing::MenuStateDifference(menu, before), "");
    EXPECT_EQ(menu.title(1), "changed");
    EXPECT_EQ(menu.spareTitle(1), "");
  }
  EXPECT_THROW(menu.ViewWritten(nullptr), std::logic_error);
  EXPECT_EQ(testing::MenuStateDifference(menu, before), "");
}

}  // namespace
}  // namespace veltro::store
