#include "platform/windows/console_platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <variant>
#include <vector>

#include "platform/host_platform.h"
#include "platform/windows/console_keys.h"
#include "support/key_printer.h"

namespace veltro::platform {
namespace {

// These tests need the console of a terminal: ctest runs them in a pseudo-terminal.
class ConsolePlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from this function, so without a console no platform is built.
    if (HostConsoleProblem()) GTEST_SKIP() << "no console to take over";
    platform_.emplace();
  }

  // The cells of one row (1 to 25) as the console's buffer holds them.
  std::vector<CHAR_INFO> Row(int row) const {
    std::vector<CHAR_INFO> cells(kScreenColumns);
    // The console counts rows from 0, and both edges of the region are inclusive: row 25 is top 24
    // and bottom 24, columns 0 to 79.
    const SHORT top = static_cast<SHORT>(row - 1);
    SMALL_RECT region{0, top, kScreenColumns - 1, top};
    EXPECT_TRUE(ReadConsoleOutputW(platform_->buffer(), cells.data(), COORD{kScreenColumns, 1},
                                   COORD{0, 0}, &region));
    return cells;
  }

  // Adds the records to the console's own input queue. They have to be there before the test waits
  // for them, as the wait runs on the same thread.
  static void Put(const std::vector<INPUT_RECORD>& records) {
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), records.data(),
                                   static_cast<DWORD>(records.size()), &written));
  }

  static void Type(std::vector<KEY_EVENT_RECORD> keys) {
    std::vector<INPUT_RECORD> records;
    for (const auto& key : keys) records.push_back(KeyInput(key));
    Put(records);
  }

  static INPUT_RECORD KeyInput(const KEY_EVENT_RECORD& key) {
    INPUT_RECORD record{};
    // The event is a union, and this type tells the reader which member of it is filled.
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent = key;
    return record;
  }

  // A mouse record at a buffer position (from 0).
  static INPUT_RECORD MouseInput(SHORT x, SHORT y, DWORD buttons, DWORD flags = 0) {
    INPUT_RECORD record{};
    record.EventType = MOUSE_EVENT;
    record.Event.MouseEvent.dwMousePosition = {x, y};
    record.Event.MouseEvent.dwButtonState = buttons;
    record.Event.MouseEvent.dwEventFlags = flags;
    return record;
  }

  // The virtual key and the modifiers stay 0, so the platform has to know the key by its scan code
  // or character.
  static KEY_EVENT_RECORD KeyRecord(bool down, WORD scanCode, wchar_t character, WORD repeat = 1) {
    KEY_EVENT_RECORD record{};
    record.bKeyDown = down;
    record.wRepeatCount = repeat;
    record.wVirtualScanCode = scanCode;
    record.uChar.UnicodeChar = character;
    return record;
  }

  // Optional, so that a fixture can end the platform and build another at a moment of its
  // choosing.
  std::optional<ConsolePlatform> platform_;
};

// The console's buffer as the program finds it: one of the test's own, made the active buffer
// and standard output, so that it can be read back whichever buffer the console shows.
class OriginalBufferTest : public ConsolePlatformTest {
 protected:
  // Unlike 0x07, the attribute of untouched cells on the menu's screen, so a blank in these
  // colours was not drawn by the menu.
  static constexpr WORD kAttributes = 0x1E;

  void SetUp() override {
    ConsolePlatformTest::SetUp();
    // A skip in the base's SetUp returns only from that function, so it has to be asked for here.
    if (IsSkipped()) return;
    // The first platform gives the console back before the buffers are swapped. The second is
    // built last, when the marked cell, the cursor position and the hidden cursor are all in place
    // for it to find.
    platform_.reset();
    original_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(original_, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetConsoleActiveScreenBuffer(original_));
    ASSERT_TRUE(SetStdHandle(STD_OUTPUT_HANDLE, original_));
    SetConsoleTextAttribute(original_, kAttributes);
    CHAR_INFO cell{};
    cell.Char.UnicodeChar = L'#';
    cell.Attributes = 0x4E;
    // The order is left, top, right, bottom, so this is column 3 of row 2, read back as Cell(2,
    // 3).
    SMALL_RECT region{3, 2, 3, 2};
    ASSERT_TRUE(WriteConsoleOutputW(original_, &cell, COORD{1, 1}, COORD{0, 0}, &region));
    SetConsoleCursorPosition(original_, COORD{10, 5});
    const CONSOLE_CURSOR_INFO hidden{25, FALSE};
    SetConsoleCursorInfo(original_, &hidden);
    platform_.emplace();
  }

  void TearDown() override {
    // The platform goes first, while the buffer it gives back is still open. That buffer is closed
    // only after standard output and the display have left it.
    platform_.reset();
    // Still invalid if SetUp skipped or the buffer could not be created, and then standard output
    // was never changed.
    if (original_ == INVALID_HANDLE_VALUE) return;
    SetStdHandle(STD_OUTPUT_HANDLE, standardOutput_);
    SetConsoleActiveScreenBuffer(standardOutput_);
    CloseHandle(original_);
  }

  // Row and column count from 0 here, unlike in Row.
  CHAR_INFO Cell(SHORT row, SHORT column) const {
    CHAR_INFO cell{};
    SMALL_RECT region{column, row, column, row};
    EXPECT_TRUE(ReadConsoleOutputW(original_, &cell, COORD{1, 1}, COORD{0, 0}, &region));
    return cell;
  }

  bool CursorVisible() const {
    CONSOLE_CURSOR_INFO info{};
    EXPECT_TRUE(GetConsoleCursorInfo(original_, &info));
    return info.bVisible != FALSE;
  }

  // Stands for whatever the console shows of the buffer while the menu runs (wine shows the
  // menu still): a cell and the cursor changed.
  void Scribble() const {
    CHAR_INFO cell{};
    cell.Char.UnicodeChar = L'x';
    cell.Attributes = 0x07;
    SMALL_RECT region{3, 2, 3, 2};
    ASSERT_TRUE(WriteConsoleOutputW(original_, &cell, COORD{1, 1}, COORD{0, 0}, &region));
    SetConsoleCursorPosition(original_, COORD{0, 0});
    const CONSOLE_CURSOR_INFO shown{25, TRUE};
    SetConsoleCursorInfo(original_, &shown);
  }

  CONSOLE_SCREEN_BUFFER_INFO Info() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    EXPECT_TRUE(GetConsoleScreenBufferInfo(original_, &info));
    return info;
  }

  // Read when the fixture is constructed, before SetUp points standard output at the test's own
  // buffer.
  HANDLE standardOutput_ = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE original_ = INVALID_HANDLE_VALUE;
};

TEST_F(ConsolePlatformTest, ShowsTheCellsWithTheirCharactersAndAttributes) {
  TextScreen& screen = platform_->screen();
  screen.SetColours({15, 5});
  screen.Locate(1, 1, false);
  screen.Write("\xC9\xCD\xE0");
  screen.SetColours({23, 4});
  screen.Locate(25, 79, false);
  screen.Write("x");
  platform_->Present();

  const auto top = Row(1);
  EXPECT_EQ(top[0].Char.UnicodeChar, L'\u2554');
  EXPECT_EQ(top[2].Char.UnicodeChar, L'\u03B1');
  EXPECT_EQ(top[2].Attributes, 0x5F);
  EXPECT_EQ(top[3].Char.UnicodeChar, L' ');
  EXPECT_EQ(top[3].Attributes, 0x07);
  const auto bottom = Row(25);
  EXPECT_EQ(bottom[78].Char.UnicodeChar, L'x');
  EXPECT_EQ(bottom[78].Attributes, 0xC7);  // blinking shown as the bright background
}

TEST_F(ConsolePlatformTest, WritesOnlyTheRowsThatChanged) {
  platform_->Present();
  // Something else written into row 10 stays: the screen did not change there.
  CHAR_INFO stray{};
  stray.Char.UnicodeChar = L'#';
  stray.Attributes = 0x4E;
  // Row 9 from 0 is the tenth row. The first Present has already drawn it, so the second finds it
  // unchanged and must leave the stray cell alone.
  SMALL_RECT region{0, 9, 0, 9};
  ASSERT_TRUE(WriteConsoleOutputW(platform_->buffer(), &stray, COORD{1, 1}, COORD{0, 0}, &region));
  platform_->screen().Locate(3, 5, false);
  platform_->screen().Write("changed");
  platform_->Present();
  EXPECT_EQ(Row(3)[4].Char.UnicodeChar, L'c');
  EXPECT_EQ(Row(10)[0].Char.UnicodeChar, L'#');
  EXPECT_EQ(Row(10)[0].Attributes, 0x4E);
}

TEST_F(ConsolePlatformTest, ReadsKeyDownRecordsAsDosKeys) {
  Type({KeyRecord(true, keys::kUp.code, 0), KeyRecord(false, keys::kUp.code, 0),
        KeyRecord(true, 42, 0), KeyRecord(true, 1, 0), KeyRecord(false, 1, 0),
        KeyRecord(true, 30, L'a', 2)});
  EXPECT_EQ(platform_->WaitKey(), keys::kUp);
  EXPECT_EQ(platform_->WaitKey(), ExtendedKey(42));  // a scan code without a virtual key
  EXPECT_EQ(platform_->WaitKey(), keys::kEscape);
  EXPECT_EQ(platform_->WaitKey(), OrdinaryKey('a'));
  EXPECT_EQ(platform_->WaitKey(), OrdinaryKey('a'));  // a key held down repeats
}

TEST_F(ConsolePlatformTest, ReadsMouseRecordsAsMouseEventsWithTheirTime) {
  const auto start = static_cast<std::int64_t>(GetTickCount64());
  Put({MouseInput(9, 4, FROM_LEFT_1ST_BUTTON_PRESSED), MouseInput(9, 4, 0),
       KeyInput(KeyRecord(true, 30, L'a')), MouseInput(2, 7, 0xFF88u << 16, MOUSE_WHEELED)});
  std::vector<Input> inputs;
  for (int n = 0; n < 4; ++n) inputs.push_back(platform_->WaitInput());
  const auto end = static_cast<std::int64_t>(GetTickCount64());

  for (auto& input : inputs) {
    if (auto* event = std::get_if<MouseEvent>(&input)) {
      EXPECT_GE(event->milliseconds, start);
      EXPECT_LE(event->milliseconds, end);
      event->milliseconds = 0;
    }
  }
  const std::vector<Input> expected = {
      MouseEvent{MouseAction::kPress, MouseButton::kLeft, 5, 10, {}, 0},
      MouseEvent{MouseAction::kRelease, MouseButton::kLeft, 5, 10, {}, 0}, OrdinaryKey('a'),
      MouseEvent{MouseAction::kWheelDown, MouseButton::kNone, 8, 3, {}, 0}};
  EXPECT_EQ(inputs, expected);
}

TEST_F(ConsolePlatformTest, WaitingForAKeyDropsTheMouse) {
  Put({MouseInput(9, 4, FROM_LEFT_1ST_BUTTON_PRESSED), KeyInput(KeyRecord(true, 30, L'a')),
       MouseInput(9, 4, 0), KeyInput(KeyRecord(true, 48, L'b'))});
  EXPECT_EQ(platform_->WaitKey(), OrdinaryKey('a'));
  EXPECT_EQ(platform_->WaitKey(), OrdinaryKey('b'));
  // The release went by unseen, yet it counted: the next press is a press.
  Put({MouseInput(1, 1, FROM_LEFT_1ST_BUTTON_PRESSED)});
  const Input input = platform_->WaitInput();
  ASSERT_TRUE(std::holds_alternative<MouseEvent>(input));
  EXPECT_EQ(std::get<MouseEvent>(input).action, MouseAction::kPress);
}

TEST_F(ConsolePlatformTest, TheRefusalToneLastsFiveClockTicksAlsoWhereBeepReturnsAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  platform_->RefusalTone();
  // Five ticks of the PC's 18.2 Hz clock last 5 / 18.2 = 0.2747 seconds, here rounded down to
  // whole milliseconds.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(274));
}

// The console's input mode while the menu runs, with the mouse and without it.
class ConsoleInputModeTest : public ConsolePlatformTest,
                             public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ConsolePlatformTest::SetUp();
    // Lets go of the console so that the test can read the input mode as it was before any
    // takeover. After a skip there is no platform and this does nothing.
    platform_.reset();
  }

  static DWORD InputMode() {
    DWORD mode = 0;
    EXPECT_TRUE(GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode));
    return mode;
  }
};

TEST_P(ConsoleInputModeTest, IsRawWhileTheMenuRunsAndGivenBackWhenItGoes) {
  const bool mouse = GetParam();
  const DWORD before = InputMode();
  {
    // Lives only in this inner block, so its destructor has run before the mode is compared for
    // the last time.
    ConsolePlatform platform(PlatformOptions{mouse});
    const DWORD during = InputMode();
    EXPECT_EQ(during & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0u);
    // With the mouse, clicks reach the menu; without it, the console keeps its quick edit.
    const DWORD quickEdit = ENABLE_EXTENDED_FLAGS | ENABLE_QUICK_EDIT_MODE;
    // Quick edit can be changed only along with ENABLE_EXTENDED_FLAGS, so both bits are compared.
    // With the mouse, the extended flag must stand alone, which turns quick edit off.
    EXPECT_EQ(during & quickEdit, mouse ? ENABLE_EXTENDED_FLAGS : before & quickEdit);
    EXPECT_EQ((during & ENABLE_MOUSE_INPUT) != 0, mouse);
  }
  EXPECT_EQ(InputMode(), before);
}

TEST_P(ConsoleInputModeTest, GivesMouseEventsOnlyWhenTheMouseIsOn) {
  const bool mouse = GetParam();
  ConsolePlatform platform(PlatformOptions{mouse});
  Put({MouseInput(9, 4, FROM_LEFT_1ST_BUTTON_PRESSED), KeyInput(KeyRecord(true, 30, L'a'))});
  EXPECT_EQ(std::holds_alternative<MouseEvent>(platform.WaitInput()), mouse);
  if (mouse) {
    EXPECT_EQ(platform.WaitInput(), Input(OrdinaryKey('a')));
  }
}

// The names make the two runs end in Off and On instead of an index.
INSTANTIATE_TEST_SUITE_P(Mouse, ConsoleInputModeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(OriginalBufferTest, IsBlankWithTheCursorHomeWhenALaunchFollows) {
  Scribble();
  // Has to come before Restore, which otherwise brings back the text that was found.
  platform_->ClearScreenForLaunch();
  platform_->Restore();
  const COORD size = Info().dwSize;
  // The marked cell, the first and the last: the buffer can be larger than the menu's 25 by 80,
  // and the blanking must reach its far corner.
  for (const CHAR_INFO cell : {Cell(2, 3), Cell(0, 0), Cell(size.Y - 1, size.X - 1)}) {
    EXPECT_EQ(cell.Char.UnicodeChar, L' ');
    EXPECT_EQ(cell.Attributes, kAttributes);
  }
  EXPECT_EQ(Info().dwCursorPosition.X, 0);
  EXPECT_EQ(Info().dwCursorPosition.Y, 0);
  // Scribble showed the cursor, but it was hidden when the platform was built, and that is what
  // comes back.
  EXPECT_FALSE(CursorVisible());
}

TEST_F(OriginalBufferTest, GetsItsTextAndCursorBackAsFoundWhenNoLaunchFollows) {
  Scribble();
  // What comes back is the state the platform found in SetUp, not what Scribble left: "#" instead
  // of "x", and the cursor at column 10 of row 5 instead of 0, 0.
  platform_->Restore();
  EXPECT_EQ(Cell(2, 3).Char.UnicodeChar, L'#');
  EXPECT_EQ(Cell(2, 3).Attributes, 0x4E);
  EXPECT_EQ(Info().dwCursorPosition.X, 10);
  EXPECT_EQ(Info().dwCursorPosition.Y, 5);
  EXPECT_FALSE(CursorVisible());
}

}  // namespace
}  // namespace veltro::platform
