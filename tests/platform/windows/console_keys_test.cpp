#include "platform/windows/console_keys.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/key_printer.h"

namespace veltro::platform {
namespace {

struct KeyCase {
  const char* what;
  WORD virtualKey;
  WORD scanCode;
  wchar_t character;
  DWORD modifiers;
  // Empty when the record must give no key.
  std::optional<Key> key;
};

// GoogleTest finds this by its name and argument type, and shows the text for a failing case.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.what;
}

KEY_EVENT_RECORD Record(const KeyCase& c, bool down) {
  KEY_EVENT_RECORD record{};
  record.bKeyDown = down;
  record.wRepeatCount = 1;
  record.wVirtualKeyCode = c.virtualKey;
  record.wVirtualScanCode = c.scanCode;
  record.uChar.UnicodeChar = c.character;
  record.dwControlKeyState = c.modifiers;
  return record;
}

class ConsoleKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ConsoleKeys, KeyDownRecordsBecomeDosKeys) {
  EXPECT_EQ(KeyFromRecord(Record(GetParam(), true)), GetParam().key);
}

TEST_P(ConsoleKeys, KeyUpRecordsAreNoKeys) {
  EXPECT_EQ(KeyFromRecord(Record(GetParam(), false)), std::nullopt);
}

constexpr DWORD kNone = 0;
// Windows reports AltGr as right Alt with left Ctrl, so this pair must still type a character,
// though Alt or Ctrl alone with a letter gives no key.
constexpr DWORD kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;

INSTANTIATE_TEST_SUITE_P(
    Records, ConsoleKeys,
    ::testing::Values(
        KeyCase{"Up", VK_UP, 72, 0, ENHANCED_KEY, keys::kUp},
        KeyCase{"Down on the keypad", VK_DOWN, 80, 0, kNone, keys::kDown},
        KeyCase{"F1", VK_F1, 59, 0, kNone, keys::kF1},
        KeyCase{"F2 with Shift", VK_F2, 60, 0, SHIFT_PRESSED, keys::kF2},
        KeyCase{"Home", VK_HOME, 71, 0, ENHANCED_KEY, keys::kHome},
        KeyCase{"F11", VK_F11, 87, 0, kNone, keys::kF11},
        KeyCase{"F12", VK_F12, 88, 0, kNone, keys::kF12},
        KeyCase{"ESC as Windows gives it", VK_ESCAPE, 1, 27, kNone, keys::kEscape},
        KeyCase{"ESC as wine gives it", 0, 1, 0, kNone, keys::kEscape},
        KeyCase{"ESC with its virtual key alone", VK_ESCAPE, 0, 0, kNone, keys::kEscape},
        KeyCase{"ENTER", VK_RETURN, 28, 13, kNone, keys::kEnter},
        KeyCase{"TAB", VK_TAB, 15, 9, kNone, keys::kTab},
        KeyCase{"BACKSPACE", VK_BACK, 14, 8, kNone, keys::kBackspace},
        KeyCase{"a letter", 'A', 30, L'a', kNone, OrdinaryKey('a')},
        KeyCase{"a capital with Shift", 'A', 30, L'A', SHIFT_PRESSED, OrdinaryKey('A')},
        KeyCase{"alpha as its CP437 code", 0, 0, L'\u03B1', kNone, OrdinaryKey(0xE0)},
        KeyCase{"AltGr typing @", 'Q', 16, L'@', kAltGr, OrdinaryKey('@')},
        KeyCase{"a character CP437 lacks", 'E', 18, L'\u20AC', kAltGr, std::nullopt},
        KeyCase{"Alt with a letter", 'A', 30, L'a', LEFT_ALT_PRESSED, std::nullopt},
        KeyCase{"Ctrl with a letter", 'A', 30, 1, LEFT_CTRL_PRESSED, std::nullopt},
        KeyCase{"Ctrl with Up", VK_UP, 72, 0, RIGHT_CTRL_PRESSED | ENHANCED_KEY, std::nullopt},
        KeyCase{"Alt with F4", VK_F4, 62, 0, LEFT_ALT_PRESSED, std::nullopt},
        KeyCase{"Shift alone", VK_SHIFT, 42, 0, SHIFT_PRESSED, std::nullopt},
        KeyCase{"Ctrl alone", VK_CONTROL, 29, 0, LEFT_CTRL_PRESSED, std::nullopt},
        KeyCase{"Caps Lock", VK_CAPITAL, 58, 0, CAPSLOCK_ON, std::nullopt},
        KeyCase{"a key with no scan code and no character", 0, 0, 0, kNone, std::nullopt}));

}  // namespace
}  // namespace veltro::platform
