#include "editor/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "support/menu_text_printer.h"

namespace veltro::editor {
namespace {

using namespace veltro::testing;
using testing::Fitted;
using testing::RecordingPlatform;
using testing::ScreenText;

// Row and column differ and neither is 1, so swapping them, or taking a screen column for an
// offset in the text, gives a wrong cursor. A field of width 6 covers columns 10 to 15.
constexpr int kRow = 5;
constexpr int kColumn = 10;
// These must differ from the colours of an untouched cell, because the cursor test tells typed
// characters from undrawn ones by them.
constexpr platform::ColourPair kFieldColours{15, 5};

// Makes an ordinary key from a number, for codes that are awkward in a string literal, such as 0,
// 127 or 255. An extended key can carry the same code and still mean something else:
// ExtendedKey(keys::kTab) leaves the edit running, while kTabKey ends it.
Key Code(int code) {
  return OrdinaryKey(code);
}

constexpr FieldLines kSingle = FieldLines::kSingle;
// In this mode Up and Down end the edit, each with its own exit. With kSingle they are ignored
// without a tone.
constexpr FieldLines kMulti = FieldLines::kMulti;
constexpr FieldExit kTab = FieldExit::kTab;
constexpr FieldExit kEsc = FieldExit::kEscape;

// One edit from its starting state to the expected result. A case should name exit and cursorOut,
// which have no default here: a cursorOut left out would become 0, which is no column of the
// field, and the case would fail.
struct FieldCase {
  const char* name;
  Text text;
  int width;
  FieldLines lines = kSingle;
  int cursorIn = 0;  // the column the cursor starts in; 0 for the field's first
  // The last key has to end the edit and no earlier one may, because the test expects the script
  // to be used up exactly.
  std::vector<Key> keys;
  // The whole text afterwards, not just the visible part: in a field of width 6, typing "XY" over
  // "abcdefghij" has to give "XYcdefghij". It has no trailing blanks, since the editor cuts them
  // even when nothing was typed.
  Text textOut;
  FieldExit exit;
  // A typed character moves the cursor one column on, but not past the field's last. "XY" from
  // column 10 ends in 12, while a character typed in column 15 of a field of width 6 leaves the
  // cursor in 15, where the next one overwrites it.
  int cursorOut;  // the column the cursor ends in
  // Tells whether a character was accepted, not whether the text differs. Typing "a" over the "a"
  // of "abc" is a change; cutting the trailing blanks of "ab c  " is not.
  bool changed = false;
  // One for each ordinary key the field refuses, so nine such keys in a row give 9. Extended keys
  // without a function are silent and add nothing.
  int tones = 0;  // refusal tones
};

// GoogleTest finds this overload through the namespace of FieldCase, so it has to stay beside the
// type. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const FieldCase& fieldCase, std::ostream* out) {
  *out << fieldCase.name;
}

// The caller's part: the field's content on the screen, the colours of typed characters.
class FieldEditorTest : public ::testing::TestWithParam<FieldCase> {
 protected:
  // Prepares what the editor takes for granted, then runs one edit. The results come back in two
  // ways: exit and change in the returned FieldEnd, the text and the cursor's column in text_ and
  // cursorColumn_. Those members hold the outcome only after this call.
  FieldEnd Edit(const FieldCase& fieldCase) {
    auto& screen = platform_.screen();
    screen.Locate(kRow, kColumn, false);
    // The editor draws only the characters that are typed, so the old text has to be on the screen
    // first. Otherwise the final comparison of the screen with textOut would miss every letter
    // that was not typed over.
    screen.Write(Fitted(fieldCase.text, fieldCase.width));
    // Typed characters are echoed in the colours current at that moment, so these are set before
    // the edit begins.
    screen.SetColours(kFieldColours);
    platform_.AddKeys(fieldCase.keys);
    text_ = fieldCase.text;
    // The editor reads this as the start column and overwrites it with the final one. A column
    // behind the field is brought back to its last: 40 in a field of width 6 starts in 15.
    cursorColumn_ = fieldCase.cursorIn;
    const Field field{
        .row = kRow, .column = kColumn, .width = fieldCase.width, .lines = fieldCase.lines};
    return EditField(platform_, field, text_, cursorColumn_);
  }

  RecordingPlatform platform_;
  Text text_;
  int cursorColumn_ = 0;
};

TEST_P(FieldEditorTest, EditsTheFieldInPlace) {
  const auto& fieldCase = GetParam();
  const FieldEnd end = Edit(fieldCase);
  EXPECT_EQ(text_, fieldCase.textOut);
  EXPECT_EQ(end.exit, fieldCase.exit);
  EXPECT_EQ(cursorColumn_, fieldCase.cursorOut);
  EXPECT_EQ(end.change, fieldCase.changed ? MenuChange::kChanged : MenuChange::kUnchanged);
  EXPECT_EQ(platform_.Count("tone"), fieldCase.tones);
  // The bell is counted apart from the refusal tone. Even a refused key must not ring it.
  EXPECT_EQ(platform_.Count("bell"), 0);
  // An edit that ended too early, say on an extended key with the code of TAB, would leave keys
  // here even if its text happened to be right.
  EXPECT_EQ(platform_.keysLeft(), 0u);
  // Screen and text have to agree after the edit, also where the text runs on behind the field:
  // "XYcdefghij" is compared as "XYcdef".
  EXPECT_EQ(ScreenText(platform_.screen(), kRow, kColumn, fieldCase.width),
            Fitted(fieldCase.textOut, fieldCase.width));
}

const Key kEnd = kEndKey;
const Key kHome = kHomeKey;

INSTANTIATE_TEST_SUITE_P(
    Keys, FieldEditorTest,
    ::testing::Values(
        FieldCase{.name = "TAB first keeps the text",
                  .text = "abc",
                  .width = 6,
                  .keys = {kTabKey},
                  .textOut = "abc",
                  .exit = kTab,
                  .cursorOut = 10},
        FieldCase{.name = "ESC first keeps the start column",
                  .text = "abc",
                  .width = 6,
                  .cursorIn = 12,
                  .keys = {kEscKey},
                  .textOut = "abc",
                  .exit = kEsc,
                  .cursorOut = 12},
        FieldCase{.name = "trailing blanks go without a change",
                  .text = "ab c  ",
                  .width = 6,
                  .keys = {kTabKey},
                  .textOut = "ab c",
                  .exit = kTab,
                  .cursorOut = 10},
        FieldCase{.name = "leading and inner blanks stay",
                  .text = "  a b  ",
                  .width = 8,
                  .keys = {kTabKey},
                  .textOut = "  a b",
                  .exit = kTab,
                  .cursorOut = 10},
        FieldCase{.name = "typing overwrites",
                  .text = "abcd",
                  .width = 6,
                  .keys = Typed("XY") + std::vector{kTabKey},
                  .textOut = "XYcd",
                  .exit = kTab,
                  .cursorOut = 12,
                  .changed = true},
        FieldCase{.name = "typing from the given column",
                  .text = "abcd",
                  .width = 6,
                  .cursorIn = 13,
                  .keys = Typed("X") + std::vector{kEscKey},
                  .textOut = "abcX",
                  .exit = kEsc,
                  .cursorOut = 14,
                  .changed = true},
        FieldCase{.name = "ESC keeps what was typed",
                  .text = "",
                  .width = 6,
                  .keys = Typed("hi") + std::vector{kEscKey},
                  .textOut = "hi",
                  .exit = kEsc,
                  .cursorOut = 12,
                  .changed = true},
        FieldCase{.name = "an empty text comes back empty",
                  .text = "",
                  .width = 6,
                  .keys = {kEscKey},
                  .textOut = "",
                  .exit = kEsc,
                  .cursorOut = 10},
        FieldCase{.name = "the same character still counts as a change",
                  .text = "abc",
                  .width = 6,
                  .keys = Typed("a") + std::vector{kTabKey},
                  .textOut = "abc",
                  .exit = kTab,
                  .cursorOut = 11,
                  .changed = true},
        FieldCase{.name = "the last column takes every further character",
                  .text = "abcdef",
                  .width = 6,
                  .keys = std::vector{kEnd} + Typed("YZ") + std::vector{kTabKey},
                  .textOut = "abcdeZ",
                  .exit = kTab,
                  .cursorOut = 15,
                  .changed = true},
        FieldCase{.name = "End goes to the field's last column behind a short text",
                  .text = "ab",
                  .width = 6,
                  .keys = std::vector{kEnd} + Typed("Q") + std::vector{kTabKey},
                  .textOut = "ab   Q",
                  .exit = kTab,
                  .cursorOut = 15,
                  .changed = true},
        FieldCase{.name = "Home goes back to the first column",
                  .text = "abcd",
                  .width = 6,
                  .keys = std::vector{kEnd, kHome} + Typed("H") + std::vector{kTabKey},
                  .textOut = "Hbcd",
                  .exit = kTab,
                  .cursorOut = 11,
                  .changed = true},
        FieldCase{.name = "Left stops at the first column",
                  .text = "abcd",
                  .width = 6,
                  .keys = std::vector{kLeftKey, kLeftKey} + Typed("L") + std::vector{kTabKey},
                  .textOut = "Lbcd",
                  .exit = kTab,
                  .cursorOut = 11,
                  .changed = true},
        FieldCase{.name = "Right stops at the last column",
                  .text = "abcd",
                  .width = 4,
                  .keys = std::vector{kRightKey, kRightKey, kRightKey, kRightKey, kRightKey} +
                          Typed("R") + std::vector{kTabKey},
                  .textOut = "abcR",
                  .exit = kTab,
                  .cursorOut = 13,
                  .changed = true},
        FieldCase{
            .name = "Left and Right move over the text",
            .text = "abcd",
            .width = 6,
            .keys = std::vector{kRightKey, kRightKey, kLeftKey} + Typed("M") + std::vector{kTabKey},
            .textOut = "aMcd",
            .exit = kTab,
            .cursorOut = 12,
            .changed = true},
        FieldCase{.name = "blanks typed at the end are removed",
                  .text = "abcdef",
                  .width = 6,
                  .keys = std::vector{kEnd, kLeftKey} + Typed("  ") + std::vector{kTabKey},
                  .textOut = "abcd",
                  .exit = kTab,
                  .cursorOut = 15,
                  .changed = true},
        FieldCase{.name = "refused keys sound the tone and change nothing",
                  .text = "abc",
                  .width = 6,
                  .keys = {keys::kEnter, keys::kBackspace, Code(1), Code(0), Code(19), Code(127),
                           Code(128), Code(224), Code(255), kEscKey},
                  .textOut = "abc",
                  .exit = kEsc,
                  .cursorOut = 10,
                  .tones = 9},
        FieldCase{.name = "control characters 20 to 31 are accepted",
                  .text = "abcd",
                  .width = 6,
                  .keys = {Code(20), Code(26), Code(28), Code(31), kTabKey},
                  .textOut = "\x14\x1a\x1c\x1f",
                  .exit = kTab,
                  .cursorOut = 14,
                  .changed = true},
        FieldCase{.name = "space and tilde bound the printable range",
                  .text = "ab",
                  .width = 6,
                  .keys = Typed("~ !") + std::vector{kTabKey},
                  .textOut = "~ !",
                  .exit = kTab,
                  .cursorOut = 13,
                  .changed = true},
        FieldCase{.name = "Up and Down do nothing outside multi-line mode",
                  .text = "abc",
                  .width = 6,
                  .keys = {kUpKey, kDownKey, kTabKey},
                  .textOut = "abc",
                  .exit = kTab,
                  .cursorOut = 10},
        FieldCase{.name = "extended keys with the codes of TAB and ESC do not end the edit",
                  .text = "abc",
                  .width = 6,
                  .lines = kMulti,
                  .keys = {ExtendedKey(keys::kTab.code), ExtendedKey(keys::kEscape.code), kTabKey},
                  .textOut = "abc",
                  .exit = kTab,
                  .cursorOut = 10},
        FieldCase{.name = "characters with the scan codes of Up and Down are typed",
                  .text = "abc",
                  .width = 6,
                  .lines = kMulti,
                  .keys = Typed("HP") + std::vector{kTabKey},
                  .textOut = "HPc",
                  .exit = kTab,
                  .cursorOut = 12,
                  .changed = true},
        FieldCase{.name = "Up ends a multi-line edit",
                  .text = "abc  ",
                  .width = 6,
                  .lines = kMulti,
                  .keys = {kRightKey, kUpKey},
                  .textOut = "abc",
                  .exit = FieldExit::kUp,
                  .cursorOut = 11},
        FieldCase{.name = "Down ends a multi-line edit at the cursor's column",
                  .text = "abc",
                  .width = 6,
                  .lines = kMulti,
                  .cursorIn = 12,
                  .keys = Typed("D") + std::vector{kDownKey},
                  .textOut = "abD",
                  .exit = FieldExit::kDown,
                  .cursorOut = 13,
                  .changed = true},
        FieldCase{.name = "other extended keys do nothing",
                  .text = "abc",
                  .width = 6,
                  .lines = kMulti,
                  .keys = {keys::kDelete, keys::kInsert, keys::kPageUp, keys::kPageDown, kF1Key,
                           kF2Key, keys::kF12, kTabKey},
                  .textOut = "abc",
                  .exit = kTab,
                  .cursorOut = 10},
        FieldCase{.name = "a field of width 1",
                  .text = "a",
                  .width = 1,
                  .keys = std::vector{kLeftKey, kRightKey, kHome, kEnd} + Typed("XY") +
                          std::vector{kTabKey},
                  .textOut = "Y",
                  .exit = kTab,
                  .cursorOut = 10,
                  .changed = true},
        FieldCase{.name = "a long text keeps what lies behind the field",
                  .text = "abcdefghij",
                  .width = 6,
                  .keys = Typed("XY") + std::vector{kEscKey},
                  .textOut = "XYcdefghij",
                  .exit = kEsc,
                  .cursorOut = 12,
                  .changed = true},
        FieldCase{.name = "blanks typed at a long text's field end stay inner blanks",
                  .text = "abcdefghij",
                  .width = 6,
                  .keys = std::vector{kEnd, kLeftKey} + Typed("  ") + std::vector{kTabKey},
                  .textOut = "abcd  ghij",
                  .exit = kTab,
                  .cursorOut = 15,
                  .changed = true},
        FieldCase{.name = "a long text loses its trailing blanks",
                  .text = "abcdefgh   ",
                  .width = 6,
                  .keys = {kTabKey},
                  .textOut = "abcdefgh",
                  .exit = kTab,
                  .cursorOut = 10},
        FieldCase{.name = "a start column behind the field starts on its last column",
                  .text = "abc",
                  .width = 6,
                  .cursorIn = 40,
                  .keys = Typed("Z") + std::vector{kTabKey},
                  .textOut = "abc  Z",
                  .exit = kTab,
                  .cursorOut = 15,
                  .changed = true}));

// The field's content is not put on the screen here, unlike in Edit, so the screen shows exactly
// what the editor itself writes: "a" and "b", but not the "y" and "z" that remain in the text.
TEST(FieldEditorCursorTest, ShowsTheCursorAtEveryWaitAndEchoesInTheCurrentColours) {
  RecordingPlatform platform(Typed("ab") + std::vector{kEndKey, kTabKey});
  platform.screen().SetColours(kFieldColours);
  Text text = "wxyz";
  int cursorColumn = 0;
  EditField(platform, Field{.row = kRow, .column = kColumn, .width = 6}, text, cursorColumn);
  std::vector<std::pair<int, int>> waits;
  // The platform stores the screen before it hands out a key, so four keys give four snapshots,
  // and the last one shows the field just before TAB ends the edit.
  for (const auto& screen : platform.screensAtWait) {
    EXPECT_TRUE(screen.cursor().visible);
    waits.emplace_back(screen.cursor().row, screen.cursor().column);
  }
  // The cursor starts in 10 and moves to 11 and 12 behind "a" and "b". End then goes to 15, the
  // last column of the field, although the text itself ends in 13.
  EXPECT_EQ(waits, (std::vector<std::pair<int, int>>{{5, 10}, {5, 11}, {5, 12}, {5, 15}}));
  const auto& screen = platform.screen();
  EXPECT_EQ(screen.cell(kRow, 10).code, 'a');
  EXPECT_EQ(screen.cell(kRow, 10).colours, kFieldColours);
  EXPECT_EQ(screen.cell(kRow, 11).colours, kFieldColours);
  // Characters that were not typed are not drawn.
  EXPECT_EQ(screen.cell(kRow, 12).code, ' ');
  // Together with the blank above, this shows that the cell was left alone, not redrawn as a blank
  // in the field's colours.
  EXPECT_NE(screen.cell(kRow, 12).colours, kFieldColours);
}

}  // namespace
}  // namespace veltro::editor
