#include "editor/item_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "screen/list_window.h"
#include "screen/panels.h"
#include "support/menu_text_printer.h"

namespace veltro::editor {
namespace {

using namespace veltro::testing;
using testing::CommandOf;
using testing::HelpOf;
using testing::kMarker;
using testing::RecordingPlatform;
using testing::ScreenText;

constexpr int kTitleRow = 3;  // cursorRow 2
constexpr int kCommandRow = 15;
// The second area starts here. A command's field is 30 columns wide, 49 to 78, which leaves column
// 79 for the form to keep untouched.
constexpr int kCommandColumn = 49;
// Reaches one column past the command field, so a write that runs over its end loses the "?" in
// column 79. A blank the form writes shows up too, which it would not on an empty row.
const Text kUntouched(31, '?');  // columns 49 to 79 of row 15 before the form

// Items A to D with the highlight on item C, window row 2 of a window scrolled by one, and the
// screen as edit mode leaves it for the form: the list, the help lines, and row 15 from column
// 49 filled with '?' so that whatever the form writes there shows.
class ItemFormTest : public ::testing::Test {
 protected:
  ItemFormTest() : menu_(testing::MenuOf({"A", "B", "C", "D"})) {
    // cursorRow counts from 1 inside the window and scrollOffset is the number of items above it,
    // so the current item is 2 + 1 = 3. A form that ignored the offset would edit item 2, "B",
    // instead.
    highlight_.cursorRow = 2;
    highlight_.scrollOffset = 1;
    auto& screen = platform_.screen();
    screen.SetColours(screen::kBackgroundColours);
    // Has to come before the list and the help lines are drawn, since it would wipe them.
    screen.Clear();
    screen.SetColours(screen::kItemBoxColours);
    screen::RedrawList(screen, menu_, highlight_.scrollOffset);
    screen::ShowInformation(screen, menu_, highlight_.cursorRow, highlight_.scrollOffset);
    screen.Locate(kCommandRow, kCommandColumn, false);
    screen.Write(kUntouched);
  }

  // Menu, screen, snapshots and sounds carry over from one call to the next within a test, so a
  // test that calls this repeatedly has to reset whatever it counts or compares. The keys should
  // end with an ESC that an area receives as an ordinary key, because TAB only moves on.
  MenuChange Form(ItemKind kind, FormMode mode, const std::vector<Key>& keys) {
    platform_.AddKeys(keys);
    return EditItemForm(platform_, menu_, highlight_, kind, mode);
  }

  // The screen as the form opened it, before the first key took effect. Later calls of Form do not
  // change which snapshot this is, but the reference may become invalid when another wait is
  // recorded. Without a wait, at() throws.
  const platform::TextScreen& FirstWait() const { return platform_.screensAtWait.at(0); }

  RecordingPlatform platform_;
  store::Menu menu_;
  browse::BrowseState highlight_;
};

constexpr ItemKind kProgram = ItemKind::kProgram;
constexpr ItemKind kSubmenu = ItemKind::kSubmenu;
constexpr FormMode kChange = FormMode::kChange;

// A case describes the complete third item afterwards, so areas the keys never reach have to be
// given with their old values, such as "C.EXE" and HelpOf("C"). Kind and mode default to changing
// a program item.
struct FormCase {
  const char* name;
  ItemKind kind = kProgram;
  FormMode mode = kChange;
  std::vector<Key> keys;
  // The third item after the form.
  Text title;
  Text command;
  store::HelpLines help;
  int tones = 0;  // refusal tones
};

// Lets GoogleTest name a failing case by its text; it is found through the namespace of FormCase.
void PrintTo(const FormCase& formCase, std::ostream* out) {
  *out << formCase.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one ItemFormTest already has.
class ItemFormKeysTest : public ItemFormTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(ItemFormKeysTest, EditsTheCurrentItemInPlace) {
  const auto& formCase = GetParam();
  Form(formCase.kind, formCase.mode, formCase.keys);
  EXPECT_EQ(menu_.title(3), formCase.title);
  EXPECT_EQ(menu_.command(3), formCase.command);
  EXPECT_EQ(menu_.textsOf(3).helpLines, formCase.help);
  EXPECT_EQ(platform_.Count("tone"), formCase.tones);
  EXPECT_EQ(platform_.keysLeft(), 0u);
  // The other items are left alone.
  EXPECT_EQ(menu_.title(2), "B");
  EXPECT_EQ(menu_.command(4), CommandOf("D"));
  EXPECT_EQ(menu_.textsOf(1).helpLines, HelpOf("A"));
}

// The help of item C with one line replaced. `line` counts from 1, so HelpWith(1, "q help 1")
// changes index 0.
store::HelpLines HelpWith(int line, const Text& text) {
  store::HelpLines help = HelpOf("C");
  help.at(static_cast<size_t>(line - 1)) = text;
  return help;
}

// Vectors rather than single keys, so that they join with + to what Typed gives.
const std::vector<Key> kTab{kTabKey};
const std::vector<Key> kEsc{kEscKey};

INSTANTIATE_TEST_SUITE_P(
    Areas, ItemFormKeysTest,
    ::testing::Values(
        FormCase{.name = "ESC in the title ends the form",
                 .keys = Typed("Z") + kEsc,
                 .title = "Z",
                 .command = "C.EXE",
                 .help = HelpOf("C")},
        FormCase{.name = "ESC in the command field ends the form",
                 .keys = kTab + Typed("K") + kEsc,
                 .title = "C",
                 .command = "K.EXE",
                 .help = HelpOf("C")},
        FormCase{
            .name = "TAB goes from the help lines back to the title",
            .keys = Typed("T") + kTab + Typed("K") + kTab + Typed("H") + kTab + Typed("U") + kEsc,
            .title = "U",
            .command = "K.EXE",
            .help = HelpWith(1, "H help 1")},
        FormCase{.name = "Up and Down keep the cursor's column",
                 .keys = kTab + kTab + std::vector{kRightKey, kRightKey, kDownKey} + Typed("x") +
                         std::vector{kDownKey, kDownKey, kDownKey} + Typed("y") +
                         std::vector{kUpKey} + Typed("z") + kEsc,
                 .title = "C",
                 .command = "C.EXE",
                 .help = {"C help 1", "C xelp 2", "C hezp 3", "C hylp 4"}},
        FormCase{.name = "Up on the first help line stays there",
                 .keys = kTab + kTab + std::vector{kUpKey} + Typed("q") + kEsc,
                 .title = "C",
                 .command = "C.EXE",
                 .help = HelpWith(1, "q help 1")},
        FormCase{
            .name = "Up on the first help line keeps the cursor's column",
            .keys = kTab + kTab + std::vector{kRightKey, kRightKey, kUpKey} + Typed("q") + kEsc,
            .title = "C",
            .command = "C.EXE",
            .help = HelpWith(1, "C qelp 1")},
        FormCase{.name = "the help lines start again on line 1 at column 2",
                 .keys = kTab + kTab +
                         std::vector{kDownKey, kRightKey, kRightKey} + kTab + kTab + kTab +
                         Typed("w") + kEsc,
                 .title = "C",
                 .command = "C.EXE",
                 .help = HelpWith(1, "w help 1")},
        FormCase{.name = "ENTER is refused in every field and moves nowhere",
                 .keys = std::vector{kEnterKey} + Typed("a") + kTab + std::vector{kEnterKey} +
                         Typed("b") + kTab + std::vector{kEnterKey} + Typed("c") + kEsc,
                 .title = "a",
                 .command = "b.EXE",
                 .help = HelpWith(1, "c help 1"),
                 .tones = 3},
        FormCase{.name = "a changed sub-menu item has no second area",
                 .kind = kSubmenu,
                 .keys = Typed("T") + kTab + Typed("H") + kEsc,
                 .title = "T",
                 .command = "C.EXE",
                 .help = HelpWith(1, "H help 1")},
        FormCase{.name = "a new program item has the command field",
                 .mode = FormMode::kAddBefore,
                 .keys = kTab + Typed("K") + kEsc,
                 .title = "C",
                 .command = "K.EXE",
                 .help = HelpOf("C")},
        FormCase{
            .name = "extended keys with the codes of TAB and ESC leave no field",
            .keys = Typed("T") +
                    std::vector{ExtendedKey(keys::kTab.code), ExtendedKey(keys::kEscape.code)} +
                    Typed("U") + kTab +
                    std::vector{ExtendedKey(keys::kEscape.code), ExtendedKey(keys::kTab.code)} +
                    Typed("K") + kTab +
                    std::vector{ExtendedKey(keys::kTab.code), ExtendedKey(keys::kEscape.code)} +
                    Typed("H") + kEsc,
            .title = "TU",
            .command = "K.EXE",
            .help = HelpWith(1, "H help 1")}));

TEST(ItemKindTest, OnlyTheKeyMInEitherCaseAnswersSubmenu) {
  const std::vector<std::pair<Key, ItemKind>> answers = {
      {OrdinaryKey('M'), kSubmenu}, {OrdinaryKey('m'), kSubmenu}, {OrdinaryKey(' '), kProgram},
      {OrdinaryKey('N'), kProgram}, {ExtendedKey('m'), kProgram}, {ExtendedKey('M'), kProgram},
      {keys::kUp, kProgram},
  };
  for (const auto& [answer, kind] : answers) {
    EXPECT_EQ(KindOfAnswer(answer), kind) << ::testing::PrintToString(answer);
  }
}

// Each area switches to its own colours before echoing, so a character typed after TAB must not
// carry those of the area just left. One typed character in each area is enough to see this.
TEST_F(ItemFormTest, TypesEachAreaInItsColoursAndShowsTheCursorInTheField) {
  const MenuChange changed =
      Form(kProgram, kChange, Typed("T") + kTab + Typed("K") + kTab + Typed("H") + kEsc);
  const auto& screen = platform_.screen();
  EXPECT_EQ(screen.cell(kTitleRow, 3).code, 'T');
  EXPECT_EQ(screen.cell(kTitleRow, 3).colours, screen::kHighlightColours);
  EXPECT_EQ(screen.cell(kCommandRow, kCommandColumn).code, 'K');
  EXPECT_EQ(screen.cell(kCommandRow, kCommandColumn).colours, screen::kItemBoxColours);
  EXPECT_EQ(screen.cell(20, 2).code, 'H');
  EXPECT_EQ(screen.cell(20, 2).colours, screen::kInformationColours);
  EXPECT_TRUE(FirstWait().cursor().visible);
  EXPECT_EQ(FirstWait().cursor().row, kTitleRow);
  EXPECT_EQ(FirstWait().cursor().column, 3);
  EXPECT_EQ(changed, MenuChange::kChanged);
}

// Moving the cursor and going through all areas must not mark the menu as changed; only typing
// does. The Right, End, Down and Up keys make sure that movement is not taken for an edit.
TEST_F(ItemFormTest, LeavingEveryFieldWithoutTypingIsNoChange) {
  EXPECT_EQ(Form(kProgram, kChange,
                 std::vector{kRightKey} + kTab + std::vector{kEndKey} + kTab +
                     std::vector{kDownKey, kUpKey} + kTab + kEsc),
            MenuChange::kUnchanged);
  EXPECT_EQ(platform_.keysLeft(), 0u);
}

struct ShownCommandCase {
  const char* name;
  ItemKind kind;
  FormMode mode;
  Text command;
  Text shown;   // columns 49 to 79 of row 15 while the title is edited
  // Counts cells, not characters of the command: a command of 35 characters writes 30, and the
  // blank before the marker writes 1. With 0 there are no colours to check.
  int written;  // how many of them the form wrote, in 0 on 7
};

void PrintTo(const ShownCommandCase& shownCase, std::ostream* out) {
  *out << shownCase.name;
}

class ItemFormShownCommandTest : public ItemFormTest,
                                 public ::testing::WithParamInterface<ShownCommandCase> {};

TEST_P(ItemFormShownCommandTest, ShowsTheSecondAreaBeforeTheTitleIsEdited) {
  const auto& shownCase = GetParam();
  menu_.editCommand(3) = shownCase.command;
  Form(shownCase.kind, shownCase.mode, kEsc);
  EXPECT_EQ(ScreenText(FirstWait(), kCommandRow, kCommandColumn, 31), shownCase.shown);
  if (shownCase.written == 0) return;
  EXPECT_TRUE(testing::HasColours(FirstWait(), kCommandRow, kCommandColumn,
                                  kCommandColumn + shownCase.written - 1, screen::kItemBoxColours));
}

// "C:\DOS\EDIT.COM" has 15 characters, so 16 of the 31 columns keep their "?": the form does not
// blank the rest of the field. For a new sub-menu just the blank in column 49 is drawn and the
// marker is not. A changed sub-menu item has no second area, so its row stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Commands, ItemFormShownCommandTest,
    ::testing::Values(ShownCommandCase{"an ordinary command", kProgram, kChange,
                                       "C:\\DOS\\EDIT.COM", "C:\\DOS\\EDIT.COM" + Text(16, '?'),
                                       15},
                      ShownCommandCase{"a command longer than its field", kProgram, kChange,
                                       Text(35, 'L'), Text(30, 'L') + "?", 30},
                      ShownCommandCase{"a new sub-menu's name", kSubmenu, FormMode::kAddAfter,
                                       " " + kMarker, " " + Text(30, '?'), 1},
                      ShownCommandCase{"a changed sub-menu item shows nothing", kSubmenu, kChange,
                                       "GAMES" + kMarker, kUntouched, 0}));

// The expected command includes the marker, which has to follow the name directly whatever was
// typed. Keys start in the title, so a script needs one TAB to reach the name.
struct SubmenuNameCase {
  const char* name;
  std::vector<Key> keys;
  Text command;
  int tones = 0;
};

void PrintTo(const SubmenuNameCase& nameCase, std::ostream* out) {
  *out << nameCase.name;
}

class ItemFormSubmenuNameTest : public ItemFormTest,
                                public ::testing::WithParamInterface<SubmenuNameCase> {};

TEST_P(ItemFormSubmenuNameTest, KeepsTheMarkerBehindAWholeName) {
  const auto& nameCase = GetParam();
  menu_.editCommand(3) = " " + kMarker;
  // The inside of the Menu box.
  platform_.screen().Locate(kCommandRow, kCommandColumn, false);
  platform_.screen().Write("     ");
  Form(kSubmenu, FormMode::kAddAfter, nameCase.keys);
  EXPECT_EQ(menu_.command(3), nameCase.command);
  EXPECT_EQ(platform_.Count("tone"), nameCase.tones);
  // The name field shows the command as it is kept, the marker as the blank it always shows as,
  // so that the next pass through the field edits what the field shows.
  Text shown = nameCase.command;
  std::replace(shown.begin(), shown.end(), store::SubmenuMarker, ' ');
  EXPECT_EQ(ScreenText(platform_.screen(), kCommandRow, kCommandColumn, 5),
            testing::Fitted(shown, 5));
}

// Gaps in the name are closed and the marker is put at the end. In "Right past the marker behind a
// character", "7" goes to index 0, three Rights lead to index 4, and "B" there still gives "7B"
// before the marker. The untouched blank goes as well, even when the name was never entered,
// leaving the marker alone. On the second pass, End goes to the fifth and last column, so "X"
// replaces the "S" of "GAMES".
INSTANTIATE_TEST_SUITE_P(
    Names, ItemFormSubmenuNameTest,
    ::testing::Values(
        SubmenuNameCase{"nothing typed, ESC in the title", kEsc, kMarker},
        SubmenuNameCase{"nothing typed, ESC in the name", kTab + kEsc, kMarker},
        SubmenuNameCase{"only a title typed", Typed("Games") + kTab + kTab + kEsc, kMarker},
        SubmenuNameCase{"one character", kTab + Typed("G") + kTab + kEsc, "G" + kMarker},
        SubmenuNameCase{"four characters", kTab + Typed("GAME") + kEsc, "GAME" + kMarker},
        SubmenuNameCase{"five characters", kTab + Typed("GAMES") + kEsc, "GAMES" + kMarker},
        SubmenuNameCase{"a name left with TAB", kTab + Typed("GAME") + kTab + kEsc,
                        "GAME" + kMarker},
        SubmenuNameCase{"a blank in the name", kTab + Typed("A B") + kEsc, "AB" + kMarker, 1},
        SubmenuNameCase{"Right past the marker of the first name",
                        kTab + std::vector{kRightKey, kRightKey} + Typed("X") + kEsc,
                        "X" + kMarker},
        SubmenuNameCase{
            "Right past the marker behind a character",
            kTab + Typed("7") + std::vector{kRightKey, kRightKey, kRightKey} + Typed("B") + kEsc,
            "7B" + kMarker},
        SubmenuNameCase{"End once the marker is typed over",
                        kTab + Typed("AB") + std::vector{kEndKey} + Typed("C") + kTab + kEsc,
                        "ABC" + kMarker},
        SubmenuNameCase{"a percent sign inside", kTab + Typed("Q%0") + kEsc, "Q0" + kMarker, 1},
        SubmenuNameCase{"two percent signs", kTab + Typed("R%%") + kEsc, "R" + kMarker, 2},
        SubmenuNameCase{
            "the name edited again on the next pass",
            kTab + Typed("GAMES") + kTab + kTab + kTab + std::vector{kEndKey} + Typed("X") + kEsc,
            "GAMEX" + kMarker}));

// Every character a DOS file name cannot hold, and the "%" a batch file would read as a
// parameter, is refused in the name field, with the tone, and leaves the name as it was; the
// title and the command take them all.
TEST_F(ItemFormTest, SubmenuNameFieldRefusesWhatNoFileNameHolds) {
  Text notInFileNames = " %\"*+,./:;<=>?[\\]|";
  for (char code = 20; code <= 31; ++code) {
    if (code != keys::kEscape.code) notInFileNames += code;
  }
  for (const char refused : notInFileNames) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(refused)));
    menu_.editCommand(3) = " " + kMarker;
    platform_.sounds.clear();
    Form(kSubmenu, FormMode::kAddAfter, kTab + Typed(Text("A") + refused + "B") + kEsc);
    EXPECT_EQ(menu_.command(3), "AB" + kMarker);
    EXPECT_EQ(platform_.Count("tone"), 1);
  }
  platform_.sounds.clear();
  Form(kProgram, kChange,
       Typed(notInFileNames.substr(0, 10)) + kTab + Typed(notInFileNames.substr(10)) + kEsc);
  EXPECT_EQ(menu_.title(3), notInFileNames.substr(0, 10));
  EXPECT_EQ(menu_.command(3), notInFileNames.substr(10));
  EXPECT_EQ(platform_.Count("tone"), 0);
}

}  // namespace
}  // namespace veltro::editor
