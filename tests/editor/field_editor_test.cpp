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

struct FieldCase {
  const char* name;
  Text text;
  int width;
  Text multiLine;
  int cursorIn;
  std::vector<Key> keys;
  Text textOut;
  Key endKey;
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
  void Edit(const FieldCase& fieldCase) {
    auto& screen = platform_.screen();
    screen.Locate(kRow, kColumn, false);
    screen.Write(Fitted(fieldCase.text, fieldCase.width));
    screen.SetColours(kFieldColours);
    platform_.AddKeys(fieldCase.keys);
    model_.menuChanged = "N";
    text_ = fieldCase.text;
    cursorColumn_ = fieldCase.cursorIn;
    EditField(platform_, model_, text_, key_, kRow, kColumn, fieldCase.width, fieldCase.multiLine,
              cursorColumn_);
  }

  RecordingPlatform platform_;
  store::MenuModel model_;
  Text text_;
  Key key_;
  int cursorColumn_ = 0;
};

TEST_P(FieldEditorTest, EditsTheFieldInPlace) {
  const auto& fieldCase = GetParam();
  Edit(fieldCase);
  EXPECT_EQ(text_, fieldCase.textOut);
  EXPECT_EQ(key_, fieldCase.endKey);
  EXPECT_EQ(model_.lastKeyCode, LastCode(fieldCase.endKey));
  EXPECT_EQ(cursorColumn_, fieldCase.cursorOut);
  EXPECT_EQ(model_.menuChanged, fieldCase.changed ? "Y" : "N");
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
            "TAB first keeps the text", "abc", 6, "n", 0, {kTabKey}, "abc", kTabKey, 10, false, 0},
        FieldCase{"ESC first keeps the start column",
                  "abc",
                  6,
                  "n",
                  12,
                  {kEscKey},
                  "abc",
                  kEscKey,
                  12,
                  false,
                  0},
        FieldCase{"trailing blanks go without a change",
                  "ab c  ",
                  6,
                  "n",
                  0,
                  {kTabKey},
                  "ab c",
                  kTabKey,
                  10,
                  false,
                  0},
        FieldCase{"leading and inner blanks stay",
                  "  a b  ",
                  8,
                  "n",
                  0,
                  {kTabKey},
                  "  a b",
                  kTabKey,
                  10,
                  false,
                  0},
        FieldCase{"typing overwrites", "abcd", 6, "n", 0, Typed("XY") + std::vector{kTabKey},
                  "XYcd", kTabKey, 12, true, 0},
        FieldCase{"typing from the given column", "abcd", 6, "n", 13,
                  Typed("X") + std::vector{kEscKey}, "abcX", kEscKey, 14, true, 0},
        FieldCase{"ESC keeps what was typed", "", 6, "n", 0, Typed("hi") + std::vector{kEscKey},
                  "hi", kEscKey, 12, true, 0},
        FieldCase{
            "an empty text comes back empty", "", 6, "n", 0, {kEscKey}, "", kEscKey, 10, false, 0},
        FieldCase{"the same character still counts as a change", "abc", 6, "n", 0,
                  Typed("a") + std::vector{kTabKey}, "abc", kTabKey, 11, true, 0},
        FieldCase{"the last column takes every further character", "abcdef", 6, "n", 0,
                  std::vector{kEnd} + Typed("YZ") + std::vector{kTabKey}, "abcdeZ", kTabKey, 15,
                  true, 0},
        FieldCase{"End goes to the field's last column behind a short text", "ab", 6, "n", 0,
                  std::vector{kEnd} + Typed("Q") + std::vector{kTabKey}, "ab   Q", kTabKey, 15,
                  true, 0},
        FieldCase{"Home goes back to the first column", "abcd", 6, "n", 0,
                  std::vector{kEnd, kHome} + Typed("H") + std::vector{kTabKey}, "Hbcd", kTabKey, 11,
                  true, 0},
        FieldCase{"Left stops at the first column", "abcd", 6, "n", 0,
                  std::vector{kLeftKey, kLeftKey} + Typed("L") + std::vector{kTabKey}, "Lbcd",
                  kTabKey, 11, true, 0},
        FieldCase{"Right stops at the last column", "abcd", 4, "n", 0,
                  std::vector{kRightKey, kRightKey, kRightKey, kRightKey, kRightKey} + Typed("R") +
                      std::vector{kTabKey},
                  "abcR", kTabKey, 13, true, 0},
        FieldCase{"Left and Right move over the text", "abcd", 6, "n", 0,
                  std::vector{kRightKey, kRightKey, kLeftKey} + Typed("M") + std::vector{kTabKey},
                  "aMcd", kTabKey, 12, true, 0},
        FieldCase{"blanks typed at the end are removed", "abcdef", 6, "n", 0,
                  std::vector{kEnd, kLeftKey} + Typed("  ") + std::vector{kTabKey}, "abcd", kTabKey,
                  15, true, 0},
        FieldCase{"refused keys sound the tone and change nothing",
                  "abc",
                  6,
                  "n",
                  0,
                  {Code(keys::kEnter), Code(keys::kBackspace), Code(1), Code(0), Code(19),
                   Code(127), Code(128), Code(224), Code(255), kEscKey},
                  "abc",
                  kEscKey,
                  10,
                  false,
                  9},
        FieldCase{"control characters 20 to 31 are accepted",
                  "abcd",
                  6,
                  "n",
                  0,
                  {Code(20), Code(26), Code(28), Code(31), kTabKey},
                  "\x14\x1a\x1c\x1f",
                  kTabKey,
                  14,
                  true,
                  0},
        FieldCase{"space and tilde bound the printable range", "ab", 6, "n", 0,
                  Typed("~ !") + std::vector{kTabKey}, "~ !", kTabKey, 13, true, 0},
        FieldCase{"Up and Down do nothing outside multi-line mode",
                  "abc",
                  6,
                  "n",
                  0,
                  {kUpKey, kDownKey, kTabKey},
                  "abc",
                  kTabKey,
                  10,
                  false,
                  0},
        FieldCase{"multi-line mode takes only a capital Y",
                  "abc",
                  6,
                  "y",
                  0,
                  {kUpKey, kDownKey, kTabKey},
                  "abc",
                  kTabKey,
                  10,
                  false,
                  0},
        FieldCase{"Up ends a multi-line edit",
                  "abc  ",
                  6,
                  "Y",
                  0,
                  {kRightKey, kUpKey},
                  "abc",
                  kUpKey,
                  11,
                  false,
                  0},
        FieldCase{"Down ends a multi-line edit at the cursor's column", "abc", 6, "Y", 12,
                  Typed("D") + std::vector{kDownKey}, "abD", kDownKey, 13, true, 0},
        FieldCase{
            "other extended keys do nothing",
            "abc",
            6,
            "Y",
            0,
            {ExtendedKey(keys::kDelete), ExtendedKey(keys::kInsert), ExtendedKey(keys::kPageUp),
             ExtendedKey(keys::kPageDown), kF1Key, kF2Key, ExtendedKey(keys::kF12), kTabKey},
            "abc",
            kTabKey,
            10,
            false,
            0},
        FieldCase{
            "a field of width 1", "a", 1, "n", 0,
            std::vector{kLeftKey, kRightKey, kHome, kEnd} + Typed("XY") + std::vector{kTabKey}, "Y",
            kTabKey, 10, true, 0},
        FieldCase{"a long text keeps what lies behind the field", "abcdefghij", 6, "n", 0,
                  Typed("XY") + std::vector{kEscKey}, "XYcdefghij", kEscKey, 12, true, 0},
        FieldCase{"blanks typed at a long text's field end stay inner blanks", "abcdefghij", 6, "n",
                  0, std::vector{kEnd, kLeftKey} + Typed("  ") + std::vector{kTabKey}, "abcd  ghij",
                  kTabKey, 15, true, 0},
        FieldCase{"a long text loses its trailing blanks",
                  "abcdefgh   ",
                  6,
                  "n",
                  0,
                  {kTabKey},
                  "abcdefgh",
                  kTabKey,
                  10,
                  false,
                  0},
        FieldCase{"a start column behind the field starts on its last column", "abc", 6, "n", 40,
                  Typed("Z") + std::vector{kTabKey}, "abc  Z", kTabKey, 15, true, 0}));

TEST(FieldEditorCursorTest, ShowsTheCursorAtEveryWaitAndEchoesInTheCurrentColours) {
  RecordingPlatform platform(Typed("ab") + std::vector{kEndKey, kTabKey});
  store::MenuModel model;
  platform.screen().SetColours(kFieldColours);
  Text text = "wxyz";
  Key key;
  int cursorColumn = 0;
  EditField(platform, model, text, key, kRow, kColumn, 6, "n", cursorColumn);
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

TEST(FieldEditorCursorTest, StartsWithLastKeyCodeCleared) {
  RecordingPlatform platform(Typed("Q") + std::vector{kTabKey});
  store::MenuModel model;
  model.lastKeyCode = keys::kEscape;
  Text text = "abc";
  Key key;
  int cursorColumn = 0;
  EditField(platform, model, text, key, kRow, kColumn, 6, "n", cursorColumn);
  EXPECT_EQ(text, "Qbc");
  EXPECT_EQ(model.lastKeyCode, keys::kTab);
}

}  // namespace
}  // namespace veltro::editor
