#include "editor/edit_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "browse/move_highlight.h"
#include "editor/shared_menu.h"
#include "editor_fixture.h"
#include "platform/stop.h"
#include "screen/draw_box.h"
#include "screen/layout.h"
#include "screen/list_window.h"
#include "screen/panels.h"
#include "screen/text_sets.h"
#include "store/menu_file.h"
#include "support/memory_files.h"
#include "support/menu_items.h"
#include "support/menu_text_printer.h"

namespace veltro::editor {
namespace {

using namespace veltro::testing;
using testing::CommandOf;
using testing::HelpOf;
using testing::kMarker;
using testing::RecordingPlatform;
using testing::ScreenText;

// One item as the menu file holds it.
struct FileItem {
  Text title;
  Text command;
  // Four lines, written to the file after the title and the command.
  store::HelpLines help;
};

// Command and help are derived from the title, so a whole item can be expected by its title alone:
// B has the command B.EXE and the help lines "B help 1" to "B help 4".
FileItem Named(const Text& title) {
  return {title, CommandOf(title), HelpOf(title)};
}

// A new item whose title field was left without typing: the editor took the blank away.
const FileItem kVisitedBlankItem{"", " ", {" ", " ", " ", " "}};

// Keeps the order of the titles, which is the order of the items in the file.
std::vector<FileItem> NamedItems(const std::vector<Text>& titles) {
  std::vector<FileItem> items;
  for (const Text& title : titles) items.push_back(Named(title));
  return items;
}

// The bytes of a menu file with these items: the count line, six lines per item, CR LF each.
std::string MenuBytes(const std::vector<FileItem>& items) {
  // A saved file has a blank before its count, so two items begin with " 2". The comparisons are
  // byte for byte, so this blank matters.
  std::string bytes = " " + std::to_string(items.size()) + "\r\n";
  for (const auto& item : items) {
    bytes += item.title + "\r\n" + item.command + "\r\n";
    // An untouched help line of a new item is one blank, not empty, and comes out as a line
    // holding that blank.
    for (const auto& line : item.help) bytes += Text(line) + "\r\n";
  }
  return bytes;
}

// What the file of a new sub-menu must hold, byte for byte: one sample item. Its count has no
// blank in front, unlike the count MenuBytes writes, so this text cannot be built with MenuBytes.
const std::string kSeedBytes =
    "1\r\nSample item name\r\nC:\\SAMPLE.EXE\r\n"
    "Sample help area - line 1 - change this to be something you want.\r\n"
    "                   line 2\r\n                   line 3\r\n                   line 4\r\n";

// The menu file before edit mode: a comment line first, which a rewrite drops, so that a file
// rewritten with the same items still shows the rewrite.
std::string FileBefore(const std::vector<FileItem>& items) {
  return "* before\r\n" + MenuBytes(items);
}

// Screen column of a title's first cell; its 40 cells end at column 42.
constexpr int kTitleColumn = 3;

// Menu MAIN on the screen as the main loop leaves it when F2 was pressed: palette entry 6 at
// 27, the Item Box with its list and highlight bar, the edit keys, the current item's help.
class EditMenuTest : public ::testing::Test {
 protected:
  void SetUpMenu(const std::vector<Text>& titles, int cursorRow, int scrollOffset) {
    highlight_.cursorRow = cursorRow;
    highlight_.scrollOffset = scrollOffset;
    items_ = NamedItems(titles);
    files_.Replace("MAIN.mnu", FileBefore(items_));
    menu_ = store::Menu{};
    menu_.menuName = "MAIN";
    store::LoadMenu(files_, menu_);
    auto& screen = platform_.screen();
    screen.SetPalette(screen::kBackgroundAttribute, screen::kDarkBlue);
    screen.SetPalette(screen::kPanelAttribute, screen::kBrightCyan);
    screen.SetColours(screen::kBackgroundColours);
    screen.Clear();
    screen::DrawLaidOutBox(screen, screen::kItemBox);
    screen::RedrawList(screen, menu_, highlight_.scrollOffset);
    screen::DrawHighlightBar(screen, menu_, highlight_.cursorRow, highlight_.scrollOffset);
    screen::ShowInstructions(screen, screen::EditKeysText);
    screen::ShowInformation(screen, menu_, highlight_.cursorRow, highlight_.scrollOffset);
  }

  // Platform, files, model and highlight live on between calls: a second Edit in the same test
  // starts from what the first one left, and the recorded screens and sounds go on counting.
  MenuChange Edit(const std::vector<Key>& keys) {
    platform_.AddKeys(keys);
    return EditMenu(platform_, files_, menu_, highlight_);
  }

  // The items of the model, in order.
  std::vector<FileItem> ModelItems() const {
    std::vector<FileItem> items;
    for (int item = 1; item <= menu_.itemCount(); ++item) {
      const store::ItemTexts texts = menu_.textsOf(item);
      items.push_back({texts.title, texts.command, texts.helpLines});
    }
    return items;
  }

  // The files in the menu's folder.
  std::set<std::string> Files() const {
    // Returned as a set and compared whole, so a stray file left by a save fails a test just as a
    // missing one does.
    const std::vector<Text> names = files_.Names();
    return {names.begin(), names.end()};
  }

  std::string Contents(const Text& name) const { return std::string(files_.Read(name).view()); }

  // The titles the 15 rows of the list window show.
  static std::vector<Text> WindowRows(const platform::TextScreen& screen) {
    std::vector<Text> rows;
    // Screen rows 2 to 16 are window rows 1 to 15, so index 0 of the result is window row 1.
    for (int row = 2; row <= 16; ++row) {
      rows.push_back(ScreenText(screen, row, kTitleColumn, store::TitleWidth));
    }
    return rows;
  }

  // What the window shows for these titles from `scrollOffset` on.
  static std::vector<Text> ExpectedRows(const std::vector<FileItem>& items, int scrollOffset) {
    std::vector<Text> rows;
    for (int row = 1; row <= screen::ListRows; ++row) {
      const size_t index = static_cast<size_t>(scrollOffset + row - 1);
      rows.push_back(testing::Fitted(index < items.size() ? items[index].title : "", 40));
    }
    return rows;
  }

  // Looks for the lines from row 2, column 50 on. Each is compared over its own length, so what
  // stands to its right or below the last line plays no part.
  static bool PanelShows(const platform::TextScreen& screen, screen::TextSet lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
      const int row = static_cast<int>(i) + 2;
      if (ScreenText(screen, row, 50, static_cast<int>(lines[i].size())) != lines[i]) return false;
    }
    return true;
  }

  // True when a form's area was cleared after use. It looks at the colours alone, which differ
  // from those of an area in which nothing was drawn.
  static bool EditAreaErased(const platform::TextScreen& screen) {
    for (int row = 14; row <= 16; ++row) {
      if (!testing::HasColours(screen, row, 48, 79, screen::kEraseColours)) return false;
    }
    return true;
  }

  // True when no form or box was drawn there at all: still blank and in the background colours.
  static bool EditAreaUntouched(const platform::TextScreen& screen) {
    for (int row = 14; row <= 16; ++row) {
      if (!testing::HasColours(screen, row, 48, 79, screen::kBackgroundColours)) return false;
      // Columns 48 to 79 are 32 cells.
      if (ScreenText(screen, row, 48, 32) != Text(32, ' ')) return false;
    }
    return true;
  }

  // The screen at the wait for the form's first key, the title.
  const platform::TextScreen& TitleWait(size_t waitsBefore) const {
    // waitsBefore is the number of keys the editor read before the form: 2 for A and B, which ask
    // a question first, and 1 for C. If the editor returned earlier, at() throws and the test
    // fails.
    return platform_.screensAtWait.at(waitsBefore);
  }

  RecordingPlatform platform_;
  veltro::testing::MemoryFiles files_;
  store::Menu menu_;
  // Passed to EditMenu and changed there, so it holds the new position after Edit.
  browse::BrowseState highlight_;
  // The items as SetUpMenu wrote them. Edit does not touch them, so tests build their expected
  // lists from a copy.
  std::vector<FileItem> items_;
};

// --- Cancelled and refused commands -----------------------------------------------------------

struct CancelCase {
  const char* name;
  // Three unless a case needs the one-item menu, from which nothing may be deleted.
  int itemCount = 3;
  std::vector<Key> keys;
  screen::TextSet shown;  // the instructions on show at the end
  // 27 when no command was taken up, 37 once one was, even if it was then cancelled or refused.
  int palette;            // the panel's palette entry at the end
  // One for each key that is not a command; a refused delete sounds none.
  int tones = 0;          // refusal tones
};

void PrintTo(const CancelCase& cancelCase, std::ostream* out) {
  *out << cancelCase.name;
}

class EditMenuCancelTest : public EditMenuTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(EditMenuCancelTest, ChangesNothingAndWritesNothing) {
  const auto& cancelCase = GetParam();
  SetUpMenu(testing::NumberedTitles(cancelCase.itemCount), 1, 0);
  const store::Menu before = menu_;
  const MenuChange change = Edit(cancelCase.keys);
  EXPECT_EQ(platform_.keysLeft(), 0u);
  EXPECT_EQ(veltro::testing::TitleSlotsOf(menu_), veltro::testing::TitleSlotsOf(before));
  EXPECT_EQ(veltro::testing::ItemsOf(menu_), veltro::testing::ItemsOf(before));
  EXPECT_EQ(menu_.itemCount(), before.itemCount());
  EXPECT_EQ(highlight_.cursorRow, 1);
  EXPECT_EQ(highlight_.scrollOffset, 0);
  EXPECT_EQ(change, MenuChange::kUnchanged);
  EXPECT_EQ(Files(), std::set<std::string>{"MAIN.mnu"});
  EXPECT_EQ(Contents("MAIN.mnu"), FileBefore(items_));
  const auto& screen = platform_.screen();
  EXPECT_TRUE(PanelShows(screen, cancelCase.shown));
  EXPECT_EQ(screen.palette(screen::kPanelAttribute), cancelCase.palette);
  EXPECT_EQ(platform_.Count("tone"), cancelCase.tones);
  EXPECT_EQ(platform_.Count("bell"), 0);
  EXPECT_TRUE(EditAreaUntouched(screen));
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, EditMenuCancelTest,
    ::testing::Values(CancelCase{.name = "ESC as command key",
                                 .keys = {kEscKey},
                                 .shown = screen::EditKeysText,
                                 .palette = 27},
                      CancelCase{.name = "other keys refused before ESC",
                                 .keys = {kF1Key, kUpKey, keys::kF10, kEnterKey, OrdinaryKey('M'),
                                          OrdinaryKey('e'), OrdinaryKey(' '), kTabKey, kEscKey},
                                 .shown = screen::EditKeysText,
                                 .palette = 27,
                                 .tones = 8},
                      CancelCase{.name = "ESC as answer key after A",
                                 .keys = {OrdinaryKey('A'), kEscKey},
                                 .shown = screen::SubmenuPromptText,
                                 .palette = 37},
                      CancelCase{.name = "ESC as answer key after b",
                                 .keys = {OrdinaryKey('b'), kEscKey},
                                 .shown = screen::SubmenuPromptText,
                                 .palette = 37},
                      CancelCase{.name = "D with one item",
                                 .itemCount = 1,
                                 .keys = {OrdinaryKey('D'), OrdinaryKey('y')},
                                 .shown = screen::DeleteRefusedText,
                                 .palette = 37},
                      CancelCase{.name = "d with one item, ESC to go on",
                                 .itemCount = 1,
                                 .keys = {OrdinaryKey('d'), kEscKey},
                                 .shown = screen::DeleteRefusedText,
                                 .palette = 37},
                      CancelCase{.name = "ESC at the delete confirmation",
                                 .keys = {OrdinaryKey('D'), kEscKey},
                                 .shown = screen::DeleteConfirmText,
                                 .palette = 37}));

TEST_F(EditMenuTest, EscAsCommandKeyLeavesTheScreenAsItWas) {
  SetUpMenu({"A", "B"}, 2, 0);
  // Copied before Edit, because the platform goes on drawing on the same screen.
  const platform::TextScreen before = platform_.screen();
  // F1 is refused first, so a refused key must leave no trace on the screen either.
  Edit({kF1Key, kEscKey});
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      // Asserted, so the test stops at the first cell that differs instead of reporting a whole
      // screen of them.
      ASSERT_EQ(platform_.screen().cell(row, column), before.cell(row, column))
          << "row " << row << ", column " << column;
    }
  }
}

// --- A and B ----------------------------------------------------------------------------------

struct AddCase {
  const char* name;
  int itemCount;
  int cursorRow;
  int scrollOffset = 0;
  Key command;
  int cursorRowAfter;
  int scrollOffsetAfter = 0;
  // Counted from 1, and equal to cursorRowAfter + scrollOffsetAfter, since the highlight ends on
  // the new item.
  int newItem;
};

void PrintTo(const AddCase& addCase, std::ostream* out) {
  *out << addCase.name;
}

class EditMenuAddTest : public EditMenuTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(EditMenuAddTest, InsertsTheFormsItemAndSavesIt) {
  const auto& addCase = GetParam();
  SetUpMenu(testing::NumberedTitles(addCase.itemCount), addCase.cursorRow, addCase.scrollOffset);
  // The x answers the question that follows A and B; M would ask for a sub-menu and ESC would
  // cancel. Inside the form ESC means something else: it ends the form and keeps what was typed.
  const MenuChange change = Edit(std::vector{addCase.command, OrdinaryKey('x')} + Typed("NEW") +
                                 std::vector{kTabKey} + Typed("RUN") + std::vector{kEscKey});

  std::vector<FileItem> expected = items_;
  // newItem counts from 1, so 2 inserts before index 1, between the first and the second item.
  expected.insert(expected.begin() + addCase.newItem - 1,
                  FileItem{"NEW", "RUN", {" ", " ", " ", " "}});
  // Turned into bytes on both sides, so one comparison covers count, titles, commands and help,
  // and a failure prints them as text.
  EXPECT_EQ(MenuBytes(ModelItems()), MenuBytes(expected));
  EXPECT_EQ(Contents("MAIN.mnu"), MenuBytes(expected));
  EXPECT_EQ(Files(), std::set<std::string>{"MAIN.mnu"});
  EXPECT_EQ(highlight_.cursorRow, addCase.cursorRowAfter);
  EXPECT_EQ(highlight_.scrollOffset, addCase.scrollOffsetAfter);
  EXPECT_EQ(highlight_.currentItem(), addCase.newItem);
  EXPECT_EQ(change, MenuChange::kChanged);
  // No tone and no bell: neither the command nor the scrolling that may follow it counts as a
  // refusal.
  EXPECT_TRUE(platform_.sounds.empty());

  // The form ran in the Command Box with the form's instructions, on the new item's row.
  const auto& form = TitleWait(2);
  EXPECT_EQ(ScreenText(form, 14, 55, 11), "Command Box");
  EXPECT_EQ(form.cell(14, 48).code, 201);
  EXPECT_EQ(form.cell(16, 79).code, 188);
  EXPECT_TRUE(testing::HasColours(form, 15, 48, 79, screen::kItemBoxColours));
  EXPECT_TRUE(PanelShows(form, screen::FormText));
  // Window row 1 is screen row 2, so the form's cursor stands one below the highlight's row
  // number.
  EXPECT_EQ(form.cursor().row, addCase.cursorRowAfter + 1);
  EXPECT_EQ(form.cursor().column, kTitleColumn);
  // The new item has its blank, highlighted row before its first key is read; the items behind it
  // have already made room.
  EXPECT_EQ(ScreenText(form, addCase.cursorRowAfter + 1, kTitleColumn, 40), Text(40, ' '));
  EXPECT_TRUE(
      testing::HasColours(form, addCase.cursorRowAfter + 1, 3, 42, screen::kHighlightColours));
  // The new item has no help yet, so nothing of the help of the item highlighted before may be
  // left.
  for (int row = 20; row <= 23; ++row) EXPECT_EQ(ScreenText(form, row, 2, 75), Text(75, ' '));

  const auto& screen = platform_.screen();
  std::vector<Text> rows = ExpectedRows(expected, addCase.scrollOffsetAfter);
  EXPECT_EQ(WindowRows(screen), rows);
  EXPECT_TRUE(
      testing::HasColours(screen, addCase.cursorRowAfter + 1, 3, 42, screen::kHighlightColours));
  EXPECT_EQ(screen.palette(screen::kPanelAttribute), 37);
  // The form's area is cleared once the form ends, while the list keeps its highlight.
  EXPECT_TRUE(EditAreaErased(screen));
}

INSTANTIATE_TEST_SUITE_P(Positions, EditMenuAddTest,
                         ::testing::Values(AddCase{.name = "A on the first item",
                                                   .itemCount = 3,
                                                   .cursorRow = 1,
                                                   .command = OrdinaryKey('A'),
                                                   .cursorRowAfter = 2,
                                                   .newItem = 2},
                                           AddCase{.name = "a on the middle item",
                                                   .itemCount = 3,
                                                   .cursorRow = 2,
                                                   .command = OrdinaryKey('a'),
                                                   .cursorRowAfter = 3,
                                                   .newItem = 3},
                                           AddCase{.name = "A on the last item",
                                                   .itemCount = 3,
                                                   .cursorRow = 3,
                                                   .command = OrdinaryKey('A'),
                                                   .cursorRowAfter = 4,
                                                   .newItem = 4},
                                           AddCase{.name = "A on the last item on row 15",
                                                   .itemCount = 20,
                                                   .cursorRow = 15,
                                                   .scrollOffset = 5,
                                                   .command = OrdinaryKey('A'),
                                                   .cursorRowAfter = 15,
                                                   .scrollOffsetAfter = 6,
                                                   .newItem = 21},
                                           AddCase{.name = "A on row 15 of a scrolled window",
                                                   .itemCount = 20,
                                                   .cursorRow = 15,
                                                   .scrollOffset = 2,
                                                   .command = OrdinaryKey('A'),
                                                   .cursorRowAfter = 15,
                                                   .scrollOffsetAfter = 3,
                                                   .newItem = 18},
                                           AddCase{.name = "A on the 15th of 15 items",
                                                   .itemCount = 15,
                                                   .cursorRow = 15,
                                                   .command = OrdinaryKey('a'),
                                                   .cursorRowAfter = 15,
                                                   .scrollOffsetAfter = 1,
                                                   .newItem = 16},
                                           AddCase{.name = "B on the first item",
                                                   .itemCount = 3,
                                                   .cursorRow = 1,
                                                   .command = OrdinaryKey('B'),
                                                   .cursorRowAfter = 1,
                                                   .newItem = 1},
                                           AddCase{.name = "b on the middle item",
                                                   .itemCount = 3,
                                                   .cursorRow = 2,
                                                   .command = OrdinaryKey('b'),
                                                   .cursorRowAfter = 2,
                                                   .newItem = 2},
                                           AddCase{.name = "B on the last item",
                                                   .itemCount = 3,
                                                   .cursorRow = 3,
                                                   .command = OrdinaryKey('B'),
                                                   .cursorRowAfter = 3,
                                                   .newItem = 3},
                                           AddCase{.name = "B on row 15 of a scrolled window",
                                                   .itemCount = 20,
                                                   .cursorRow = 15,
                                                   .scrollOffset = 2,
                                                   .command = OrdinaryKey('b'),
                                                   .cursorRowAfter = 15,
                                                   .scrollOffsetAfter = 2,
                                                   .newItem = 17}));

TEST_F(EditMenuTest, AddedItemLeftWithoutTypingStaysInMemoryOnly) {
  SetUpMenu({"A", "B"}, 1, 0);
  // F1 answers the question, and ESC leaves the form with nothing typed. The model then has three
  // items while the file keeps its two, and the result is still kUnchanged, so kUnchanged does not
  // promise an unchanged model.
  EXPECT_EQ(Edit({OrdinaryKey('A'), kF1Key, kEscKey}), MenuChange::kUnchanged);
  EXPECT_EQ(MenuBytes(ModelItems()), MenuBytes({Named("A"), kVisitedBlankItem, Named("B")}));
  EXPECT_EQ(Contents("MAIN.mnu"), FileBefore(items_));
  // Index 1 is window row 2, where the item added behind A stands.
  EXPECT_EQ(WindowRows(platform_.screen())[1], Text(40, ' '));
  EXPECT_TRUE(EditAreaErased(platform_.screen()));
}

// --- A new sub-menu ---------------------------------------------------------------------------

struct SubmenuCase {
  const char* name;
  // The keys after the command key, beginning with the answer M.
  std::vector<Key> keys;
  // What the model holds in the end: the typed name with the marker behind it.
  Text command;
  std::string submenuFile;  // host name; empty when none is written
};

void PrintTo(const SubmenuCase& submenuCase, std::ostream* out) {
  *out << submenuCase.name;
}

class EditMenuSubmenuTest : public EditMenuTest,
                            public ::testing::WithParamInterface<SubmenuCase> {};

TEST_P(EditMenuSubmenuTest, SeedsTheSubmenusFileBeforeTheMenuFile) {
  const auto& submenuCase = GetParam();
  SetUpMenu({"A", "B"}, 2, 0);
  Edit(std::vector{OrdinaryKey('a')} + submenuCase.keys);

  const auto& form = TitleWait(2);
  EXPECT_EQ(ScreenText(form, 14, 49, 4), "Menu");
  EXPECT_EQ(form.cell(14, 48).code, 201);
  EXPECT_EQ(form.cell(14, 54).code, 187);
  EXPECT_EQ(form.cell(16, 54).code, 188);
  EXPECT_TRUE(testing::HasColours(form, 14, 48, 54, screen::kItemBoxColours));
  EXPECT_TRUE(testing::HasColours(form, 14, 55, 79, screen::kBackgroundColours));
  EXPECT_TRUE(PanelShows(form, screen::SubmenuFormText));

  ASSERT_EQ(menu_.itemCount(), 3);
  EXPECT_EQ(menu_.command(3), submenuCase.command);
  if (submenuCase.submenuFile.empty()) {
    EXPECT_EQ(Files(), std::set<std::string>{"MAIN.mnu"});
    EXPECT_EQ(Contents("MAIN.mnu"), FileBefore(items_));
  } else {
    EXPECT_EQ(Files(), (std::set<std::string>{"MAIN.mnu", submenuCase.submenuFile}));
    EXPECT_EQ(Contents(submenuCase.submenuFile), kSeedBytes);
    EXPECT_EQ(Contents("MAIN.mnu"), MenuBytes(ModelItems()));
  }
  EXPECT_TRUE(EditAreaErased(platform_.screen()));
}

// The command ends in one marker, the file name has two before its extension: the command GAMES
// with a marker belongs to the file GAMES with two markers and ".mnu".
const Text kTwoMarkers = kMarker + kMarker;

// The name may stay empty: once a title is typed, the command is the bare marker and the file is
// named by two markers alone. With nothing typed in either field no file appears, though the model
// still gets the marker. A character refused while typing is left out and the rest goes on, so
// AB/C gives ABC.
INSTANTIATE_TEST_SUITE_P(
    Names, EditMenuSubmenuTest,
    ::testing::Values(
        SubmenuCase{"GAMES typed as the name",
                    std::vector{OrdinaryKey('M'), kTabKey} + Typed("GAMES") + std::vector{kEscKey},
                    "GAMES" + kMarker, "GAMES" + kTwoMarkers + ".mnu"},
        SubmenuCase{
            "four characters",
            std::vector{OrdinaryKey('m'), kTabKey} + Typed("GAME") + std::vector{kTabKey, kEscKey},
            "GAME" + kMarker, "GAME" + kTwoMarkers + ".mnu"},
        SubmenuCase{"one character",
                    std::vector{OrdinaryKey('M'), kTabKey} + Typed("G") + std::vector{kEscKey},
                    "G" + kMarker, "G" + kTwoMarkers + ".mnu"},
        SubmenuCase{"only a title typed",
                    std::vector{OrdinaryKey('M')} + Typed("Games") + std::vector{kEscKey}, kMarker,
                    kTwoMarkers + ".mnu"},
        SubmenuCase{"a character no file name holds, refused",
                    std::vector{OrdinaryKey('M'), kTabKey} + Typed("AB/C") + std::vector{kEscKey},
                    "ABC" + kMarker, "ABC" + kTwoMarkers + ".mnu"},
        SubmenuCase{"nothing typed", {OrdinaryKey('M'), kTabKey, kTabKey, kEscKey}, kMarker, ""}));

TEST_F(EditMenuTest, ExistingSubmenuFileKeepsItsItems) {
  SetUpMenu({"A"}, 1, 0);
  const std::string submenuFile = "GAMES" + kTwoMarkers + ".mnu";
  // Written before the command runs and different from the seed, so both an overwrite and an
  // appended item would show.
  files_.Replace(submenuFile, "1\r\nOld game\r\nOLD\r\n\r\n\r\n\r\n\r\n");
  Edit(std::vector{OrdinaryKey('A'), OrdinaryKey('M'), kTabKey} + Typed("GAMES") +
       std::vector{kEscKey});
  EXPECT_EQ(Contents(submenuFile), "1\r\nOld game\r\nOLD\r\n\r\n\r\n\r\n\r\n");
  // The title field was left with Tab and nothing typed, so the title is saved empty, while the
  // untouched help lines keep their blank.
  EXPECT_EQ(Contents("MAIN.mnu"),
            MenuBytes({Named("A"), FileItem{"", "GAMES" + kMarker, {" ", " ", " ", " "}}}));
}

// --- C ----------------------------------------------------------------------------------------

TEST_F(EditMenuTest, ChangesAnOrdinaryItemInTheCommandBox) {
  SetUpMenu({"A", "B", "C"}, 2, 0);
  // Typing overwrites the character under the cursor: X takes the place of the title B, and H that
  // of the first letter of "B help 1". End goes to the last cell of the command field, not behind
  // the text.
  Edit(std::vector{OrdinaryKey('c')} + Typed("X") + std::vector{kTabKey, kEndKey} + Typed("Z") +
       std::vector{kTabKey} + Typed("H") + std::vector{kEscKey});
  // C asks no question, so just the command key was read before the form.
  const auto& form = TitleWait(1);
  EXPECT_EQ(ScreenText(form, 14, 55, 11), "Command Box");
  EXPECT_EQ(ScreenText(form, 15, 49, 30), testing::Fitted("B.EXE", 30));
  EXPECT_TRUE(PanelShows(form, screen::FormText));
  EXPECT_EQ(form.cursor().row, 3);
  EXPECT_EQ(ScreenText(form, 3, kTitleColumn, 40), testing::Fitted("B", 40));

  // 5 characters, 24 blanks and the Z make 30, the width of the field. The gap in between becomes
  // part of the command.
  const Text changedCommand = "B.EXE" + Text(24, ' ') + "Z";
  EXPECT_EQ(Contents("MAIN.mnu"),
            MenuBytes({Named("A"),
                       {"X", changedCommand, {"H help 1", "B help 2", "B help 3", "B help 4"}},
                       Named("C")}));
  EXPECT_EQ(platform_.screen().palette(screen::kPanelAttribute), 37);
  EXPECT_TRUE(EditAreaErased(platform_.screen()));
}

TEST_F(EditMenuTest, ChangeLeftWithoutTypingWritesNothing) {
  SetUpMenu({"A", "B"}, 1, 0);
  // Tab and Down go through the fields without typing. Moving about is not a change, so the file
  // is not written.
  Edit({OrdinaryKey('C'), kTabKey, kTabKey, kDownKey, kEscKey});
  EXPECT_EQ(MenuBytes(ModelItems()), MenuBytes(items_));
  EXPECT_EQ(Contents("MAIN.mnu"), FileBefore(items_));
  EXPECT_TRUE(EditAreaErased(platform_.screen()));
}

TEST_F(EditMenuTest, RetypingTheSameCharacterStillRewritesTheFile) {
  SetUpMenu({"A", "B"}, 1, 0);
  // What counts is that something was typed, not whether the item differs: A over A is saved, and
  // the file loses its first comment line.
  Edit(std::vector{OrdinaryKey('C')} + Typed("A") + std::vector{kEscKey});
  EXPECT_EQ(Contents("MAIN.mnu"), MenuBytes(items_));
}

TEST_F(EditMenuTest, ChangesASubmenuItemWithoutItsCommand) {
  SetUpMenu({"A", "B"}, 2, 0);
  menu_.editCommand(2) = "GAMES" + kMarker;
  Edit(std::vector{OrdinaryKey('C')} + Typed("T") + std::vector{kTabKey} + Typed("Q") +
       std::vector{kTabKey} + Typed("U") + std::vector{kEscKey});
  const auto& form = TitleWait(1);
  EXPECT_TRUE(EditAreaUntouched(form));
  EXPECT_TRUE(PanelShows(form, screen::SubmenuFormText));
  EXPECT_EQ(Files(), std::set<std::string>{"MAIN.mnu"});
  EXPECT_EQ(
      Contents("MAIN.mnu"),
      MenuBytes({Named("A"),
                 {"U", "GAMES" + kMarker, {"Q help 1", "B help 2", "B help 3", "B help 4"}}}));
}

// --- D ----------------------------------------------------------------------------------------

struct DeleteCase {
  const char* name;
  int itemCount;
  int cursorRow;
  int scrollOffset = 0;
  Key confirmation;  // any key but ESC
  int cursorRowAfter;
  int scrollOffsetAfter = 0;
};

void PrintTo(const DeleteCase& deleteCase, std::ostream* out) {
  *out << deleteCase.name;
}

class EditMenuDeleteTest : public EditMenuTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(EditMenuDeleteTest, RemovesTheHighlightedItemAndSaves) {
  const auto& deleteCase = GetParam();
  SetUpMenu(testing::NumberedTitles(deleteCase.itemCount), deleteCase.cursorRow,
            deleteCase.scrollOffset);
  // Read before Edit, since the delete may move the highlight.
  const int deleted = highlight_.currentItem();
  const MenuChange change = Edit({OrdinaryKey('d'), deleteCase.confirmation});
  std::vector<FileItem> expected = items_;
  // deleted counts from 1, the iterator from 0.
  expected.erase(expected.begin() + deleted - 1);
  EXPECT_EQ(MenuBytes(ModelItems()), MenuBytes(expected));
  EXPECT_EQ(Contents("MAIN.mnu"), MenuBytes(expected));
  EXPECT_EQ(highlight_.cursorRow, deleteCase.cursorRowAfter);
  EXPECT_EQ(highlight_.scrollOffset, deleteCase.scrollOffsetAfter);
  EXPECT_EQ(change, MenuChange::kChanged);
  EXPECT_TRUE(platform_.sounds.empty());
  const auto& screen = platform_.screen();
  EXPECT_EQ(WindowRows(screen), ExpectedRows(expected, deleteCase.scrollOffsetAfter));
  // After a delete no row is highlighted, not even the one the highlight is now on. Drawing the
  // bar again is left to the caller.
  for (int row = 2; row <= 16; ++row) {
    EXPECT_TRUE(testing::HasColours(screen, row, 3, 42, screen::kItemBoxColours)) << row;
  }
  EXPECT_TRUE(PanelShows(screen, screen::DeleteConfirmText));
  EXPECT_EQ(screen.palette(screen::kPanelAttribute), 37);
  EXPECT_TRUE(EditAreaErased(screen));
}

// The highlight keeps its row and the next item moves up into it. After the last item is deleted
// it goes up a row, 5 to 4. In the scrolled menu of 16 the row goes from 15 to 14 and the offset
// stays 1, which leaves row 15 blank. On row 1 there is no row above, so the window scrolls back
// instead: 1 + 2 was item 3, 1 + 1 is item 2.
INSTANTIATE_TEST_SUITE_P(Positions, EditMenuDeleteTest,
                         ::testing::Values(DeleteCase{.name = "the first of 3",
                                                      .itemCount = 3,
                                                      .cursorRow = 1,
                                                      .confirmation = OrdinaryKey('y'),
                                                      .cursorRowAfter = 1},
                                           DeleteCase{.name = "the middle of 3",
                                                      .itemCount = 3,
                                                      .cursorRow = 2,
                                                      .confirmation = kEnterKey,
                                                      .cursorRowAfter = 2},
                                           DeleteCase{.name = "the last of 5",
                                                      .itemCount = 5,
                                                      .cursorRow = 5,
                                                      .confirmation = OrdinaryKey('D'),
                                                      .cursorRowAfter = 4},
                                           DeleteCase{.name = "the last of a scrolled 16",
                                                      .itemCount = 16,
                                                      .cursorRow = 15,
                                                      .scrollOffset = 1,
                                                      .confirmation = kF1Key,
                                                      .cursorRowAfter = 14,
                                                      .scrollOffsetAfter = 1},
                                           DeleteCase{.name = "the middle of a scrolled 20",
                                                      .itemCount = 20,
                                                      .cursorRow = 7,
                                                      .scrollOffset = 5,
                                                      .confirmation = kTabKey,
                                                      .cursorRowAfter = 7,
                                                      .scrollOffsetAfter = 5},
                                           DeleteCase{
                                               .name = "the last on row 1 of a window past the end",
                                               .itemCount = 3,
                                               .cursorRow = 1,
                                               .scrollOffset = 2,
                                               .confirmation = kUpKey,
                                               .cursorRowAfter = 1,
                                               .scrollOffsetAfter = 1}));

TEST_F(EditMenuTest, WindowPastTheEndComesBackWhenScrollingUp) {
  SetUpMenu(testing::NumberedTitles(16), 15, 1);
  Edit({OrdinaryKey('D'), OrdinaryKey('y')});
  ASSERT_EQ(screen::TitleSlots(menu_), 15);
  EXPECT_EQ(WindowRows(platform_.screen())[14], Text(40, ' '));
  highlight_ = browse::MoveDown(platform_, menu_, highlight_);
  EXPECT_EQ(platform_.Count("bell"), 1);
  for (int step = 0; step < 14; ++step) {
    highlight_ = browse::MoveUp(platform_, menu_, highlight_);
  }
  EXPECT_EQ(highlight_.scrollOffset, 0);
  EXPECT_EQ(highlight_.cursorRow, 1);
  EXPECT_EQ(WindowRows(platform_.screen()),
            ExpectedRows(NamedItems(testing::NumberedTitles(15)), 0));
}

// --- Sharing the menu file with other processes -----------------------------------------------

TEST_F(EditMenuTest, ACommandKeyIsRefusedWhileAnotherProcessHoldsTheLock) {
  SetUpMenu({"A", "B"}, 1, 0);
  const platform::Files& otherProcess = files_;  // the folder as another process sees it
  {
    const auto held = otherProcess.TryLock("MAIN.mnu");
    ASSERT_TRUE(held.has_value());
    Edit({OrdinaryKey('c'), OrdinaryKey('D'), kEscKey});
    EXPECT_EQ(platform_.Count("tone"), 2);
    EXPECT_EQ(platform_.screen().palette(screen::kPanelAttribute), 27);
    // Each refused letter says why on the panel's last line until the next key.
    for (const size_t wait : {1, 2}) {
      EXPECT_EQ(ScreenText(platform_.screensAtWait.at(wait), 11, 50, 29),
                "Someone else is changing it. ")
          << "at wait " << wait;
    }
    EXPECT_TRUE(PanelShows(platform_.screen(), screen::EditKeysText));
    EXPECT_EQ(Contents("MAIN.mnu"), FileBefore(items_));
  }
  // Once the other process let it go, the same command runs and holds the lock to its save.
  platform_.AtWait(platform_.screensAtWait.size() + 1,
                   [&] { EXPECT_FALSE(otherProcess.TryLock("MAIN.mnu").has_value()); });
  Edit(std::vector{OrdinaryKey('c')} + Typed("X") + std::vector{kEscKey});
  EXPECT_EQ(Contents("MAIN.mnu"), MenuBytes({{"X", "A.EXE", HelpOf("A")}, Named("B")}));
  EXPECT_TRUE(otherProcess.TryLock("MAIN.mnu").has_value());
}

// Another process saved the menu after this one read it: the command works on the items of the
// file, shown before its form opens, and its save keeps the other process's change.
TEST_F(EditMenuTest, ACommandStartsFromTheMenuFileAsItIsOnDisk) {
  SetUpMenu({"A", "B"}, 2, 0);
  // Replaced after SetUpMenu took the stamp, so the model in memory is now out of date.
  files_.Replace("MAIN.mnu", MenuBytes(NamedItems({"A", "Bee", "C"})));
  // The highlight stays on row 2, which is Bee after the new read; Z overwrites its first letter
  // and makes Zee.
  Edit(std::vector{OrdinaryKey('C')} + Typed("Z") + std::vector{kEscKey});
  const auto& form = TitleWait(1);
  // The list is already up to date when the form waits for its first key, so the user sees which
  // item is about to change.
  EXPECT_EQ(WindowRows(form), ExpectedRows(NamedItems({"A", "Bee", "C"}), 0));
  EXPECT_EQ(ScreenText(form, 3, kTitleColumn, 3), "Bee");
  EXPECT_EQ(Contents("MAIN.mnu"),
            MenuBytes({Named("A"), {"Zee", "Bee.EXE", HelpOf("Bee")}, Named("C")}));
  // The stamp has to follow the editor's own save, or the next command would take that save for a
  // change by someone else.
  EXPECT_FALSE(store::MenuFileChanged(files_, menu_));
}

// The highlight stays on its row where the shorter list still reaches it, and otherwise goes onto
// the last item with the window as full as the list allows.
TEST_F(EditMenuTest, AMenuFileThatShrankMovesTheHighlightOntoItsLastItem) {
  struct Shrink {
    int cursorRow, scrollOffset, items, cursorAfter, scrollAfter;
  };
  for (const Shrink& shrink : {Shrink{15, 5, 3, 3, 0}, Shrink{15, 5, 18, 15, 3},
                               Shrink{2, 5, 18, 2, 5}, Shrink{4, 0, 4, 4, 0}}) {
    SCOPED_TRACE(shrink.items);
    SetUpMenu(testing::NumberedTitles(20), shrink.cursorRow, shrink.scrollOffset);
    const auto shrunk = NamedItems(testing::NumberedTitles(shrink.items));
    files_.Replace("MAIN.mnu", MenuBytes(shrunk));
    Edit({OrdinaryKey('d'), kEscKey});
    EXPECT_EQ(menu_.itemCount(), shrink.items);
    EXPECT_EQ(highlight_.cursorRow, shrink.cursorAfter);
    EXPECT_EQ(highlight_.scrollOffset, shrink.scrollAfter);
    EXPECT_EQ(WindowRows(platform_.screen()), ExpectedRows(shrunk, shrink.scrollAfter));
    EXPECT_EQ(platform_.screen().cell(shrink.cursorAfter + 1, kTitleColumn).colours,
              screen::kHighlightColours);
  }
}

// A program that takes no lock changed the menu file while the form was open: the file stays as
// that program left it, the user is told, and the menu then shows what the file holds. The
// other program's menu has items Q and R, as long as A and B, so that it can also be written in
// place under the old stamp.
struct RefusedSaveCase {
  const char* name;
  std::vector<Key> keys;
  // Writes the other program's bytes. This is a plain function pointer, so the lambdas of the
  // table can capture nothing and get the files as an argument.
  void (*change)(const veltro::testing::MemoryFiles& files, const std::string& bytes);
};

void PrintTo(const RefusedSaveCase& refused, std::ostream* out) {
  *out << refused.name;
}

class EditMenuRefusedSaveTest : public EditMenuTest,
                                public ::testing::WithParamInterface<RefusedSaveCase> {};

TEST_P(EditMenuRefusedSaveTest, LeavesTheFileAsTheOtherProgramWroteIt) {
  const RefusedSaveCase& refused = GetParam();
  SetUpMenu({"A", "B"}, 1, 0);
  const std::vector<FileItem> others = NamedItems({"Q", "R"});
  const std::string othersBytes = FileBefore(others);
  const size_t lastKeyWait = refused.keys.size() - 1;
  platform_.AtWait(lastKeyWait, [&] { refused.change(files_, othersBytes); });
  Edit(refused.keys + std::vector{OrdinaryKey('k')});
  EXPECT_EQ(platform_.keysLeft(), 0u);
  EXPECT_EQ(platform_.Count("tone"), 1);
  EXPECT_TRUE(PanelShows(platform_.screensAtWait.at(lastKeyWait + 1), screen::SaveRefusedText));
  EXPECT_EQ(Files(), std::set<std::string>{"MAIN.mnu"});
  EXPECT_EQ(Contents("MAIN.mnu"), othersBytes);
  EXPECT_EQ(MenuBytes(ModelItems()), MenuBytes(others));
  EXPECT_EQ(WindowRows(platform_.screen()), ExpectedRows(others, 0));
  EXPECT_TRUE(EditAreaErased(platform_.screen()));
  EXPECT_TRUE(MenuFileHoldsMenu(files_, menu_)) << "the next change may be saved";
}

void RewriteInPlace(const veltro::testing::MemoryFiles& files, const std::string& bytes) {
  files.RewriteInPlace("MAIN.mnu", bytes);
}
void RewriteKeepingStamp(const veltro::testing::MemoryFiles& files, const std::string& bytes) {
  files.RewriteKeepingStamp("MAIN.mnu", bytes);
}
void ReplaceFile(const veltro::testing::MemoryFiles& files, const std::string& bytes) {
  files.Replace("MAIN.mnu", bytes);
}

const std::vector<Key> kChangeFirstTitle =
    std::vector{OrdinaryKey('C')} + Typed("X") + std::vector{kEscKey};

INSTANTIATE_TEST_SUITE_P(
    Changes, EditMenuRefusedSaveTest,
    ::testing::Values(
        RefusedSaveCase{"C, the file rewritten in place", kChangeFirstTitle, RewriteInPlace},
        RefusedSaveCase{"C, the file rewritten in place under the same stamp", kChangeFirstTitle,
                        RewriteKeepingStamp},
        RefusedSaveCase{"D, the file rewritten in place under the same stamp",
                        {OrdinaryKey('D'), OrdinaryKey('y')},
                        RewriteKeepingStamp},
        RefusedSaveCase{"D, the file replaced", {OrdinaryKey('D'), OrdinaryKey('y')}, ReplaceFile},
        RefusedSaveCase{"A sub-menu GAMES, the file replaced: no sub-menu file either",
                        std::vector{OrdinaryKey('A'), OrdinaryKey('M'), kTabKey} + Typed("GAMES") +
                            std::vector{kEscKey},
                        ReplaceFile}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The reader drops NUL bytes and all from a byte 26 on: a file that holds them is still the file
// the menu was read from, and a change to it is saved.
TEST_F(EditMenuTest, AChangeIsSavedOverAFileWhoseNulBytesAndEndTheReaderDropped) {
  SetUpMenu({"A", "B"}, 1, 0);
  files_.Replace("MAIN.mnu",
                 FileBefore(NamedItems({"A", "B"})).insert(5, 1, '\0') + "\x1a" + "after the end");
  store::LoadMenu(files_, menu_);
  EXPECT_EQ(Edit(kChangeFirstTitle), MenuChange::kChanged);
  EXPECT_EQ(platform_.Count("tone"), 0);
  EXPECT_EQ(Contents("MAIN.mnu"), MenuBytes({{"X", "A.EXE", HelpOf("A")}, Named("B")}));
}

// The menu file was removed while the form was open: the save is refused as for any change, and
// the menu stays as the form left it, the typed change in memory, with no file made.
TEST_F(EditMenuTest, AMenuFileRemovedWhileTheFormIsOpenKeepsTheChangeInMemory) {
  SetUpMenu({"A", "B"}, 1, 0);
  platform_.AtWait(2, [&] { files_.Delete("MAIN.mnu"); });
  EXPECT_EQ(Edit(kChangeFirstTitle + std::vector{OrdinaryKey('k')}), MenuChange::kUnchanged);
  EXPECT_EQ(platform_.keysLeft(), 0u);
  EXPECT_EQ(platform_.Count("tone"), 1);
  EXPECT_TRUE(PanelShows(platform_.screensAtWait.at(3), screen::SaveRefusedText));
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(MenuBytes(ModelItems()), MenuBytes({{"X", "A.EXE", HelpOf("A")}, Named("B")}));
  EXPECT_EQ(WindowRows(platform_.screen()),
            ExpectedRows({{"X", "A.EXE", HelpOf("A")}, Named("B")}, 0));
  EXPECT_FALSE(LockMenuFile(files_, menu_)) << "no lock on a file that is not there";
}

// Three processes change one menu where locks hold nothing: each later one saves while the
// earlier ones still have their forms open. The last save wins, and the two before it are
// refused with the message: no change is overwritten unseen.
TEST_F(EditMenuTest, WhereLocksHoldNothingNoChangeIsLostUnseen) {
  SetUpMenu({"A", "B", "C"}, 1, 0);
  files_.LockNothing();
  struct Process {
    RecordingPlatform platform;
    store::Menu menu;
    browse::BrowseState highlight;
  };
  std::array<Process, 2> others;
  for (size_t at = 0; at < others.size(); ++at) {
    others[at].highlight.cursorRow = static_cast<int>(at) + 2;
    others[at].menu.menuName = "MAIN";
    store::LoadMenu(files_, others[at].menu);
    others[at].platform.AddKeys(std::vector{OrdinaryKey('c')} + Typed(at == 0 ? "Y" : "Z") +
                                std::vector{kEscKey, OrdinaryKey('k')});
  }
  const auto edit = [&](Process& process) {
    return EditMenu(process.platform, files_, process.menu, process.highlight);
  };
  // Each saves at its form's last key: the one after it has saved by then.
  others[0].platform.AtWait(2, [&] { EXPECT_EQ(edit(others[1]), MenuChange::kChanged); });
  platform_.AtWait(2, [&] { EXPECT_EQ(edit(others[0]), MenuChange::kUnchanged); });
  EXPECT_EQ(Edit(kChangeFirstTitle + std::vector{OrdinaryKey('k')}), MenuChange::kUnchanged);
  const std::string saved = MenuBytes({Named("A"), Named("B"), {"Z", "C.EXE", HelpOf("C")}});
  EXPECT_EQ(Contents("MAIN.mnu"), saved);
  for (const RecordingPlatform* refused : {&platform_, &others[0].platform}) {
    EXPECT_EQ(refused->Count("tone"), 1);
    EXPECT_TRUE(PanelShows(refused->screensAtWait.at(3), screen::SaveRefusedText));
  }
  EXPECT_EQ(MenuBytes(ModelItems()), saved);
}

}  // namespace
}  // namespace veltro::editor
