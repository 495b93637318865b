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

constexpr int kRow = 5;
constexpr int kColumn = 10;
constexpr platform::ColourPair kFieldColours{15, 5};

Key Code(int code) {
  return OrdinaryKey(code);
}

constexpr FieldLines kSingle = FieldLines::kSingle;
constexpr FieldLines kMulti = FieldLines::kMulti;
constexpr FieldExit kTab = FieldExit::kTab;
constexpr FieldExit kEsc = FieldExit::kEscape;

struct FieldCase {
  const char* name;
  Text text;
  int width;
  FieldLines lines;
  int cursorIn;
  std::vector<Key> keys;
  Text textOut;
  FieldExit exit;
  int cursorOut;
  bool changed;
  int tones;
};

void PrintTo(const FieldCase& fieldCase, std::ostream* out) {
  *out << fieldCase.name;
}

// The caller's part: the field's content on the screen, the colours of typed characters.
class FieldEditorTest : public ::testing::TestWithParam<FieldCase> {
 protected:
  FieldEnd Edit(const FieldCase& fieldCase) {
    auto& screen = platform_.screen();
    screen.Locate(kRow, kColumn, false);
    screen.Write(Fitted(fieldCase.text, fieldCase.width));
    screen.SetColours(kFieldColours);
    platform_.AddKeys(fieldCase.keys);
    text_ = fieldCase.text;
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
  EXPECT_EQ(platform_.Count("bell"), 0);
  EXPECT_EQ(platform_.keysLeft(), 0u);
  EXPECT_EQ(ScreenText(platform_.screen(), kRow, kColumn, fieldCase.width),
            Fitted(fieldCase.textOut, fieldCase.width));
}

const Key kEnd = kEndKey;
const Key kHome = kHomeKey;

INSTANTIATE_TEST_SUITE_P(
    Keys, FieldEditorTest,
    ::testing::Values(
        FieldCase{
            "TAB first keeps the text", "abc", 6, kSingle, 0, {kTabKey}, "abc", kTab, 10, false, 0},
        FieldCase{"ESC first keeps the start column",
                  "abc",
                  6,
                  kSingle,
                  12,
                  {kEscKey},
                  "abc",
                  kEsc,
                  12,
                  false,
                  0},
        FieldCase{"trailing blanks go without a change",
                  "ab c  ",
                  6,
                  kSingle,
                  0,
                  {kTabKey},
                  "ab c",
                  kTab,
                  10,
                  false,
                  0},
        FieldCase{"leading and inner blanks stay",
                  "  a b  ",
                  8,
                  kSingle,
                  0,
                  {kTabKey},
                  "  a b",
                  kTab,
                  10,
                  false,
                  0},
        FieldCase{"typing overwrites", "abcd", 6, kSingle, 0, Typed("XY") + std::vector{kTabKey},
                  "XYcd", kTab, 12, true, 0},
        FieldCase{"typing from the given column", "abcd", 6, kSingle, 13,
                  Typed("X") + std::vector{kEscKey}, "abcX", kEsc, 14, true, 0},
        FieldCase{"ESC keeps what was typed", "", 6, kSingle, 0, Typed("hi") + std::vector{kEscKey},
                  "hi", kEsc, 12, true, 0},
        FieldCase{
            "an empty text comes back empty", "", 6, kSingle, 0, {kEscKey}, "", kEsc, 10, false, 0},
        FieldCase{"the same character still counts as a change", "abc", 6, kSingle, 0,
                  Typed("a") + std::vector{kTabKey}, "abc", kTab, 11, true, 0},
        FieldCase{"the last column takes every further character", "abcdef", 6, kSingle, 0,
                  std::vector{kEnd} + Typed("YZ") + std::vector{kTabKey}, "abcdeZ", kTab, 15, true,
                  0},
        FieldCase{"End goes to the field's last column behind a short text", "ab", 6, kSingle, 0,
                  std::vector{kEnd} + Typed("Q") + std::vector{kTabKey}, "ab   Q", kTab, 15, true,
                  0},
        FieldCase{"Home goes back to the first column", "abcd", 6, kSingle, 0,
                  std::vector{kEnd, kHome} + Typed("H") + std::vector{kTabKey}, "Hbcd", kTab, 11,
                  true, 0},
        FieldCase{"Left stops at the first column", "abcd", 6, kSingle, 0,
                  std::vector{kLeftKey, kLeftKey} + Typed("L") + std::vector{kTabKey}, "Lbcd", kTab,
                  11, true, 0},
        FieldCase{"Right stops at the last column", "abcd", 4, kSingle, 0,
                  std::vector{kRightKey, kRightKey, kRightKey, kRightKey, kRightKey} + Typed("R") +
                      std::vector{kTabKey},
                  "abcR", kTab, 13, true, 0},
        FieldCase{"Left and Right move over the text", "abcd", 6, kSingle, 0,
                  std::vector{kRightKey, kRightKey, kLeftKey} + Typed("M") + std::vector{kTabKey},
                  "aMcd", kTab, 12, true, 0},
        FieldCase{"blanks typed at the end are removed", "abcdef", 6, kSingle, 0,
                  std::vector{kEnd, kLeftKey} + Typed("  ") + std::vector{kTabKey}, "abcd", kTab,
                  15, true, 0},
        FieldCase{"refused keys sound the tone and change nothing",
                  "abc",
                  6,
                  kSingle,
                  0,
                  {Code(keys::kEnter), Code(keys::kBackspace), Code(1), Code(0), Code(19),
                   Code(127), Code(128), Code(224), Code(255), kEscKey},
                  "abc",
                  kEsc,
                  10,
                  false,
                  9},
        FieldCase{"control characters 20 to 31 are accepted",
                  "abcd",
                  6,
                  kSingle,
                  0,
                  {Code(20), Code(26), Code(28), Code(31), kTabKey},
                  "\x14\x1a\x1c\x1f",
                  kTab,
                  14,
                  true,
                  0},
        FieldCase{"space and tilde bound the printable range", "ab", 6, kSingle, 0,
                  Typed("~ !") + std::vector{kTabKey}, "~ !", kTab, 13, true, 0},
        FieldCase{"Up and Down do nothing outside multi-line mode",
                  "abc",
                  6,
                  kSingle,
                  0,
                  {kUpKey, kDownKey, kTabKey},
                  "abc",
                  kTab,
                  10,
                  false,
                  0},
        FieldCase{"extended keys with the codes of TAB and ESC do not end the edit",
                  "abc",
                  6,
                  kMulti,
                  0,
                  {ExtendedKey(keys::kTab), ExtendedKey(keys::kEscape), kTabKey},
                  "abc",
                  kTab,
                  10,
                  false,
                  0},
        FieldCase{"characters with the scan codes of Up and Down are typed", "abc", 6, kMulti, 0,
                  Typed("HP") + std::vector{kTabKey}, "HPc", kTab, 12, true, 0},
        FieldCase{"Up ends a multi-line edit",
                  "abc  ",
                  6,
                  kMulti,
                  0,
                  {kRightKey, kUpKey},
                  "abc",
                  FieldExit::kUp,
                  11,
                  false,
                  0},
        FieldCase{"Down ends a multi-line edit at the cursor's column", "abc", 6, kMulti, 12,
                  Typed("D") + std::vector{kDownKey}, "abD", FieldExit::kDown, 13, true, 0},
        FieldCase{
            "other extended keys do nothing",
            "abc",
            6,
            kMulti,
            0,
            {ExtendedKey(keys::kDelete), ExtendedKey(keys::kInsert), ExtendedKey(keys::kPageUp),
             ExtendedKey(keys::kPageDown), kF1Key, kF2Key, ExtendedKey(keys::kF12), kTabKey},
            "abc",
            kTab,
            10,
            false,
            0},
        FieldCase{
            "a field of width 1", "a", 1, kSingle, 0,
            std::vector{kLeftKey, kRightKey, kHome, kEnd} + Typed("XY") + std::vector{kTabKey}, "Y",
            kTab, 10, true, 0},
        FieldCase{"a long text keeps what lies behind the field", "abcdefghij", 6, kSingle, 0,
                  Typed("XY") + std::vector{kEscKey}, "XYcdefghij", kEsc, 12, true, 0},
        FieldCase{"blanks typed at a long text's field end stay inner blanks", "abcdefghij", 6,
                  kSingle, 0, std::vector{kEnd, kLeftKey} + Typed("  ") + std::vector{kTabKey},
                  "abcd  ghij", kTab, 15, true, 0},
        FieldCase{"a long text loses its trailing blanks",
                  "abcdefgh   ",
                  6,
                  kSingle,
                  0,
                  {kTabKey},
                  "abcdefgh",
                  kTab,
                  10,
                  false,
                  0},
        FieldCase{"a start column behind the field starts on its last column", "abc", 6, kSingle,
                  40, Typed("Z") + std::vector{kTabKey}, "abc  Z", kTab, 15, true, 0}));

TEST(FieldEditorCursorTest, ShowsTheCursorAtEveryWaitAndEchoesInTheCurrentColours) {
  RecordingPlatform platform(Typed("ab") + std::vector{kEndKey, kTabKey});
  platform.screen().SetColours(kFieldColours);
  Text text = "wxyz";
  int cursorColumn = 0;
  EditField(platform, Field{.row = kRow, .column = kColumn, .width = 6}, text, cursorColumn);
  std::vector<std::pair<int, int>> waits;
  for (const auto& screen : platform.screensAtWait) {
    EXPECT_TRUE(screen.cursor().visible);
    waits.emplace_back(screen.cursor().row, screen.cursor().column);
  }
  EXPECT_EQ(waits, (std::vector<std::pair<int, int>>{{5, 10}, {5, 11}, {5, 12}, {5, 15}}));
  const auto& screen = platform.screen();
  EXPECT_EQ(screen.cell(kRow, 10).code, 'a');
  EXPECT_EQ(screen.cell(kRow, 10).colours, kFieldColours);
  EXPECT_EQ(screen.cell(kRow, 11).colours, kFieldColours);
  // Characters that were not typed are not drawn.
  EXPECT_EQ(screen.cell(kRow, 12).code, ' ');
  EXPECT_NE(screen.cell(kRow, 12).colours, kFieldColours);
}

}  // namespace
}  // namespace veltro::editor
