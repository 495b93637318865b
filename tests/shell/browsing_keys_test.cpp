#include "shell/browsing_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/stop.h"
#include "shell/menu_shell.h"
#include "store/menu_file.h"
#include "support/key_script.h"
#include "support/memory_files.h"
#include "support/menu_text_printer.h"
#include "support/scripted_platform.h"

namespace veltro::shell {
namespace {

using platform::Input;
using platform::MouseAction;
using platform::MouseButton;
using platform::MouseEvent;
using testing::kDownKey;
using testing::kEnterKey;
using testing::kEscKey;
using testing::kUpKey;
using testing::operator+;

// Time is 0 unless given, which is enough for tests where a single click is made.
MouseEvent Mouse(MouseAction action, MouseButton button, int row, int column,
                 std::int64_t milliseconds = 0) {
  return MouseEvent{action, button, row, column, {}, milliseconds};
}
// A left click on screen row `row` (list window row `row` - 1), in the middle of the titles.
MouseEvent Click(int row, std::int64_t milliseconds = 0) {
  return Mouse(MouseAction::kPress, MouseButton::kLeft, row, 20, milliseconds);
}
// Column 60 is outside the titles, so these events also show that the wheel works wherever the
// pointer is.
MouseEvent Wheel(MouseAction direction) {
  return Mouse(direction, MouseButton::kNone, 10, 60);
}

// A menu of `count` items, scrolled by `scrollOffset` with the highlight on window row
// `cursorRow`.
struct Browsed {
  int itemCount;
  browse::BrowseState highlight;
};

// Takes the scroll offset before the cursor row, while BrowseState lists the cursor row first:
// Menu(20, 5, 3) is window row 3 scrolled by 5.
Browsed Menu(int count, int scrollOffset, int cursorRow) {
  return {count, {cursorRow, scrollOffset}};
}

// `lastClick` is changed by the call, so a test for double clicks has to pass the same object each
// time.
std::vector<Key> KeysFor(const MouseEvent& event, const Browsed& browsed, LastClick& lastClick) {
  return KeysForMouse(event, browsed.itemCount, browsed.highlight, lastClick);
}

// `times` must not be negative, as the cast would turn it into a huge count.
std::vector<Key> Repeated(const Key& key, int times) {
  return std::vector<Key>(static_cast<size_t>(times), key);
}

struct MouseCase {
  const char* name;
  MouseEvent event;
  // Empty when the event is to be ignored.
  std::vector<Key> keys;
};

void PrintTo(const MouseCase& mouseCase, std::ostream* out) {
  *out << mouseCase.name;
}

class KeysForMouseOnAScrolledMenu : public ::testing::TestWithParam<MouseCase> {};

// Twenty items scrolled by 5, the highlight on window row 3 (item 8): window rows 1 to 15 show
// items 6 to 20.
TEST_P(KeysForMouseOnAScrolledMenu, AreTheKeysThatDoTheSame) {
  const Browsed browsed = Menu(20, 5, 3);
  // New for each case, so no click here can count as the second of a pair.
  LastClick lastClick;
  EXPECT_EQ(KeysFor(GetParam().event, browsed, lastClick), GetParam().keys);
}

// Screen row r is window row r - 1, and the difference from window row 3 gives the keys. Click(9)
// is window row 8, so 5 Downs; Click(16) is window row 15, so 12 Downs; Click(2) is window row 1,
// so 2 Ups. Columns 3 and 42 are the outermost that count, with the frame at 2 and 43. Only a left
// press selects an item, while the wheel gives one key even for a position off the screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeysForMouseOnAScrolledMenu,
    ::testing::Values(
        MouseCase{"ClickOnTheHighlight", Click(4), {}},
        MouseCase{"ClickBelow", Click(9), Repeated(kDownKey, 5)},
        MouseCase{"ClickOnTheLastRow", Click(16), Repeated(kDownKey, 12)},
        MouseCase{"ClickAbove", Click(2), Repeated(kUpKey, 2)},
        MouseCase{"ClickOnTheFirstTitleColumn",
                  Mouse(MouseAction::kPress, MouseButton::kLeft, 5, 3),
                  {kDownKey}},
        MouseCase{"ClickOnTheLastTitleColumn",
                  Mouse(MouseAction::kPress, MouseButton::kLeft, 5, 42),
                  {kDownKey}},
        MouseCase{"ClickOnTheLeftFrame", Mouse(MouseAction::kPress, MouseButton::kLeft, 5, 2), {}},
        MouseCase{
            "ClickOnTheRightFrame", Mouse(MouseAction::kPress, MouseButton::kLeft, 5, 43), {}},
        MouseCase{"ClickOnTheCaption", Click(1), {}},
        MouseCase{"ClickOnTheBottomFrame", Click(17), {}},
        MouseCase{"ClickOnTheInformationBox", Click(21), {}},
        MouseCase{
            "ClickOnTheInstructions", Mouse(MouseAction::kPress, MouseButton::kLeft, 5, 60), {}},
        MouseCase{"RightClick", Mouse(MouseAction::kPress, MouseButton::kRight, 9, 20), {}},
        MouseCase{"MiddleClick", Mouse(MouseAction::kPress, MouseButton::kMiddle, 9, 20), {}},
        MouseCase{"Release", Mouse(MouseAction::kRelease, MouseButton::kLeft, 9, 20), {}},
        MouseCase{"Drag", Mouse(MouseAction::kDrag, MouseButton::kLeft, 9, 20), {}},
        MouseCase{"OfNoUse", MouseEvent{}, {}},
        MouseCase{"WheelUp", Wheel(MouseAction::kWheelUp), {kUpKey}},
        MouseCase{"WheelDown", Wheel(MouseAction::kWheelDown), {kDownKey}},
        MouseCase{"WheelOutsideTheScreen",
                  Mouse(MouseAction::kWheelDown, MouseButton::kNone, 40, 120),
                  {kDownKey}}),
    [](const auto& info) { return info.param.name; });

TEST(KeysForMouse, OnAShortMenuOnlyRowsThatShowAnItemCanBeClicked) {
  const Browsed browsed = Menu(3, 0, 1);
  LastClick lastClick;
  EXPECT_EQ(KeysFor(Click(4), browsed, lastClick), Repeated(kDownKey, 2));
  // Screen row 5 is window row 4, where a menu of three items shows a blank.
  EXPECT_EQ(KeysFor(Click(5), browsed, lastClick), std::vector<Key>{});
  EXPECT_EQ(KeysFor(Click(16), browsed, lastClick), std::vector<Key>{});
}

TEST(KeysForMouse, ASecondClickOnTheHighlightedItemWithin400MillisecondsIsEnter) {
  Browsed browsed = Menu(20, 5, 3);
  LastClick lastClick;
  EXPECT_EQ(KeysFor(Click(6, 1000), browsed, lastClick), Repeated(kDownKey, 2));
  // KeysFor only returns keys, so the test itself moves the highlight to where the two Downs would
  // put it.
  browsed.highlight.cursorRow = 5;
  // A gap of exactly 400 milliseconds still counts.
  EXPECT_EQ(KeysFor(Click(6, 1400), browsed, lastClick), std::vector<Key>{kEnterKey});
  // A third click starts anew.
  EXPECT_EQ(KeysFor(Click(6, 1500), browsed, lastClick), std::vector<Key>{});
  // The Enter used up the earlier pair, so the click at 1500 became a first click and this one, 1
  // millisecond later, completes a new pair.
  EXPECT_EQ(KeysFor(Click(6, 1501), browsed, lastClick), std::vector<Key>{kEnterKey});
}

TEST(KeysForMouse, ClicksTooFarApartOrOnOtherItemsAreNoDoubleClick) {
  Browsed browsed = Menu(20, 0, 1);
  LastClick lastClick;
  EXPECT_EQ(KeysFor(Click(2, 1000), browsed, lastClick), std::vector<Key>{});
  // 401 milliseconds after the first click, one more than the limit.
  EXPECT_EQ(KeysFor(Click(2, 1401), browsed, lastClick), std::vector<Key>{}) << "too late";
  EXPECT_EQ(KeysFor(Click(3, 1500), browsed, lastClick), std::vector<Key>{kDownKey});
  // The highlight is not on the clicked item (a key moved it away): the second click moves it.
  EXPECT_EQ(KeysFor(Click(3, 1600), browsed, lastClick), std::vector<Key>{kDownKey});
  // The window scrolled between the clicks: the same row shows another item.
  browsed.highlight.cursorRow = 2;
  // Window row 2 now shows item 3, while the click at 1600 was on item 2. Comparing screen rows
  // alone would take this for a double click.
  browsed.highlight.scrollOffset = 1;
  EXPECT_EQ(KeysFor(Click(3, 1700), browsed, lastClick), std::vector<Key>{});
  // A click elsewhere, or the wheel, between two clicks.
  browsed.highlight.scrollOffset = 0;
  EXPECT_EQ(KeysFor(Click(3, 1800), browsed, lastClick), std::vector<Key>{});
  // Row 20 is outside the list. It gives no keys but still makes the next click on item 2 a first
  // one, although only 100 milliseconds lie between the two clicks on that item.
  EXPECT_EQ(KeysFor(Click(20, 1850), browsed, lastClick), std::vector<Key>{});
  EXPECT_EQ(KeysFor(Click(3, 1900), browsed, lastClick), std::vector<Key>{});
  EXPECT_EQ(KeysFor(Wheel(MouseAction::kWheelUp), browsed, lastClick), std::vector<Key>{kUpKey});
  // The wheel event cleared the memory, so this is a first click again. The click after it is 10
  // milliseconds earlier, a negative gap that an upper limit of 400 alone would let through.
  EXPECT_EQ(KeysFor(Click(3, 2000), browsed, lastClick), std::vector<Key>{});
  // A clock that went back is no double click either.
  EXPECT_EQ(KeysFor(Click(3, 1990), browsed, lastClick), std::vector<Key>{});
}

// A menu file MAIN of `count` items titled "Item 1", "Item 2", ...
std::string MenuFile(int count) {
  // The count comes first, then six lines for each item: title, command and four of help. The
  // commands are numbered so that a launch shows which item was chosen.
  std::string text = std::to_string(count) + "\r\n";
  for (int item = 1; item <= count; ++item) {
    text += "Item " + std::to_string(item) + "\r\nCMD" + std::to_string(item) + "\r\n";
    text += "help\r\nhelp\r\nhelp\r\nhelp\r\n";
  }
  return text;
}

// The main loop of MAIN over a script of keys and mouse events, as it was left.
struct LoopRun {
  int status = -1;  // the exit status, or -1 when it was left waiting for one more key
  int itemCount = 0;
  browse::BrowseState highlight;
  platform::TextScreen screen;
  std::vector<std::string> sounds;
  std::string launchBatch;  // empty when none was written
};

LoopRun RunMainLoop(int itemCount, const std::vector<Input>& inputs) {
  testing::ScriptedPlatform platform;
  const testing::MemoryFiles files;
  files.Replace("MAIN.mnu", MenuFile(itemCount));
  platform.AddInputs(inputs);
  LoopRun run;
  store::Menu menu;
  menu.menuName = "MAIN";
  try {
    auto file = store::OpenMenuFile(files, menu.menuName);
    run.highlight = StartUp(platform, menu, file);
    run.status = MainKeyLoop(platform, files, menu, run.highlight);
  } catch (const testing::ScriptExhausted&) {
  }
  run.itemCount = menu.itemCount();
  run.screen = platform.screen();
  run.sounds = platform.sounds;
  if (files.Exists("MAIN.bat")) run.launchBatch = std::string(files.Read("MAIN.bat").view());
  return run;
}

std::vector<Input> Inputs(const std::vector<Key>& keys) {
  return std::vector<Input>(keys.begin(), keys.end());
}

// The row text comes first for a readable failure; the check by cell then gives the exact row and
// column.
void ExpectSameRun(const LoopRun& actual, const LoopRun& expected) {
  EXPECT_EQ(actual.status, expected.status);
  EXPECT_EQ(actual.highlight.cursorRow, expected.highlight.cursorRow);
  EXPECT_EQ(actual.highlight.scrollOffset, expected.highlight.scrollOffset);
  EXPECT_EQ(actual.sounds, expected.sounds);
  EXPECT_EQ(actual.launchBatch, expected.launchBatch);
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    EXPECT_EQ(actual.screen.RowText(row), expected.screen.RowText(row)) << "row " << row;
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      EXPECT_EQ(actual.screen.cell(row, column), expected.screen.cell(row, column))
          << row << ", " << column;
    }
  }
}

struct ClickCase {
  const char* name;
  int itemCount;
  std::vector<Key> before;  // keys that set the window up
  int row;                  // the screen row clicked
  std::vector<Key> keys;    // the keys the click stands for
};

void PrintTo(const ClickCase& clickCase, std::ostream* out) {
  *out << clickCase.name;
}

class AClickInTheMainLoop : public ::testing::TestWithParam<ClickCase> {};

// Both runs start with the same keys, then one gets the click and the other the keys it stands
// for. The separate check on sounds is needed because two runs that both rang would still be
// equal.
TEST_P(AClickInTheMainLoop, DoesWhatItsKeysDoWithoutABell) {
  const ClickCase& c = GetParam();
  std::vector<Input> clicked = Inputs(c.before);
  clicked.push_back(Click(c.row));
  const LoopRun withClick = RunMainLoop(c.itemCount, clicked);
  const LoopRun withKeys = RunMainLoop(c.itemCount, Inputs(c.before + c.keys));
  ExpectSameRun(withClick, withKeys);
  EXPECT_EQ(withClick.sounds, std::vector<std::string>{});
}

// Twenty items scrolled by 3, the highlight on window row 10 (item 13).
const std::vector<Key> kScrolled = Repeated(kDownKey, 17) + Repeated(kUpKey, 5);

// 17 Downs reach item 18 on window row 15, scrolled by 3, and 5 Ups go back to window row 10. From
// there screen row 14 is window row 13, so 3 Downs, and screen row 2 is window row 1, so 9 Ups. In
// the last case 15 Ups pass the top of the window by one, leaving item 3 on window row 1 scrolled
// by 2, and screen row 16 is then 14 Downs away.
INSTANTIATE_TEST_SUITE_P(
    Menus, AClickInTheMainLoop,
    ::testing::Values(ClickCase{"ShortMenuDown", 3, {}, 4, Repeated(kDownKey, 2)},
                      ClickCase{"ShortMenuUp", 3, Repeated(kDownKey, 2), 2, Repeated(kUpKey, 2)},
                      ClickCase{"ShortMenuBlankRow", 3, {kDownKey}, 8, {}},
                      ClickCase{"ScrolledMenuDown", 20, kScrolled, 14, Repeated(kDownKey, 3)},
                      ClickCase{"ScrolledMenuUp", 20, kScrolled, 2, Repeated(kUpKey, 9)},
                      ClickCase{"ScrolledMenuHighlight", 20, kScrolled, 11, {}},
                      ClickCase{"ScrolledMenuLastRow", 20, kScrolled, 16, Repeated(kDownKey, 5)},
                      ClickCase{"ScrolledBackMenu", 20,
                                Repeated(kDownKey, 17) + Repeated(kUpKey, 15), 16,
                                Repeated(kDownKey, 14)}),
    [](const auto& info) { return info.param.name; });

TEST(TheWheelInTheMainLoop, ScrollsAndRingsAtTheEndsLikeTheArrowKeys) {
  std::vector<Input> wheel;
  // From item 1, 19 notches reach item 20 and the other 3 ring the bell. That leaves window row 15
  // scrolled by 5, and 3 notches up move the highlight to window row 12 without scrolling.
  for (int notch = 0; notch < 22; ++notch) wheel.push_back(Wheel(MouseAction::kWheelDown));
  for (int notch = 0; notch < 3; ++notch) wheel.push_back(Wheel(MouseAction::kWheelUp));
  const LoopRun withWheel = RunMainLoop(20, wheel);
  const LoopRun withKeys = RunMainLoop(20, Inputs(Repeated(kDownKey, 22) + Repeated(kUpKey, 3)));
  ExpectSameRun(withWheel, withKeys);
  EXPECT_EQ(withWheel.sounds, (std::vector<std::string>{"bell", "bell", "bell"}));
  EXPECT_EQ(withWheel.highlight.scrollOffset, 5);
  EXPECT_EQ(withWheel.highlight.cursorRow, 12);
}

TEST(ADoubleClickInTheMainLoop, BringsUpTheLaunchPromptWhereClicksDoNotLaunch) {
  // The first click moves to item 2 and the second, 200 milliseconds later, is Enter. The other
  // three arrive at the prompt, where even the pair on row 15 must not count as the key it waits
  // for.
  const std::vector<Input> inputs = {Click(3, 1000), Click(3, 1200), Click(15, 1300),
                                     Click(15, 1400), Click(3, 1500)};
  const LoopRun run = RunMainLoop(3, inputs);
  EXPECT_EQ(run.status, -1) << "still at the prompt, waiting for a key";
  EXPECT_EQ(run.launchBatch, "");
  // Offset 49 is column 50, and the prompt with its outer blanks is 25 characters long.
  EXPECT_EQ(run.screen.RowText(15).substr(49, 25), " Press a key when ready. ");
  EXPECT_EQ(run.highlight.cursorRow, 2);

  // The whole script is run again with one ordinary key added, which confirms the launch. The
  // batch then starts with CMD2, the command of the highlighted item.
  std::vector<Input> confirmed = inputs;
  confirmed.push_back(OrdinaryKey('x'));
  EXPECT_EQ(RunMainLoop(3, confirmed).launchBatch, "CMD2\r\nC:\r\nCD \\\r\n");
}

TEST(ADoubleClickInTheMainLoop, NeedsBothClicksWithNoKeyBetween) {
  // The clicks are only 100 milliseconds apart, so it is the key between them that prevents the
  // Enter.
  const LoopRun run = RunMainLoop(3, {Click(3, 1000), OrdinaryKey('x'), Click(3, 1100)});
  EXPECT_EQ(run.status, -1);
  EXPECT_EQ(run.screen.RowText(15).substr(49, 25), std::string(25, ' '));
  // Here the pair does open the prompt and ESC closes it. The click 100 milliseconds later must
  // not open it again.
  const LoopRun cancelled =
      RunMainLoop(3, {Click(3, 1000), Click(3, 1100), kEscKey, Click(3, 1200)});
  EXPECT_EQ(cancelled.screen.RowText(15).substr(49, 25), std::string(25, ' '))
      << "after ESC at the prompt a click starts anew";
}

TEST(TheMouseInEditMode, IsDroppedSoAClickNeitherConfirmsNorTypes) {
  // F2, D for delete: the confirmation waits for a key, and the clicks do not answer it.
  const std::vector<Input> inputs = {testing::kF2Key, OrdinaryKey('D'), Click(3, 1000),
                                     Click(3, 1100), Wheel(MouseAction::kWheelDown)};
  const LoopRun run = RunMainLoop(3, inputs);
  EXPECT_EQ(run.status, -1);
  // A click taken as the confirming key would have left two items, and one taken as a selection
  // would have moved the highlight to window row 2.
  EXPECT_EQ(run.itemCount, 3);
  EXPECT_EQ(run.highlight.cursorRow, 1);
}

}  // namespace
}  // namespace veltro::shell
