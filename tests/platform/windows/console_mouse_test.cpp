#include "platform/windows/console_mouse.h"

#include <gtest/gtest.h>

namespace veltro::platform {
namespace {

constexpr DWORD kLeftButton = FROM_LEFT_1ST_BUTTON_PRESSED;
constexpr DWORD kRightButton = RIGHTMOST_BUTTON_PRESSED;
constexpr DWORD kMiddleButton = FROM_LEFT_2ND_BUTTON_PRESSED;
constexpr DWORD kButtonChange = 0;  // a button went down or up
constexpr DWORD kWheelNotchUp = 120u << 16;
constexpr DWORD kWheelNotchDown = 0xFF88u << 16;  // -120 in the high word

struct MouseCase {
  const char* what;
  DWORD heldBefore;
  SHORT x;
  SHORT y;
  DWORD buttonState;
  DWORD keys;
  DWORD flags;
  MouseEvent event;
  DWORD heldAfter;
};

void PrintTo(const MouseCase& c, std::ostream* os) {
  *os << c.what;
}

MouseEvent Event(MouseAction action, MouseButton button, int row, int column,
                 MouseModifiers modifiers = {}) {
  return MouseEvent{action, button, row, column, modifiers, 0};
}

class ConsoleMouse : public ::testing::TestWithParam<MouseCase> {};

TEST_P(ConsoleMouse, RecordsBecomeMouseEvents) {
  const MouseCase& c = GetParam();
  MOUSE_EVENT_RECORD record{};
  record.dwMousePosition = {c.x, c.y};
  record.dwButtonState = c.buttonState;
  record.dwControlKeyState = c.keys;
  record.dwEventFlags = c.flags;
  DWORD held = c.heldBefore;
  EXPECT_EQ(MouseEventFromRecord(record, held), c.event);
  EXPECT_EQ(held, c.heldAfter);
}

using Action = MouseAction;
using Button = MouseButton;

INSTANTIATE_TEST_SUITE_P(
    Records, ConsoleMouse,
    ::testing::Values(
        MouseCase{"a left press", 0, 9, 4, kLeftButton, 0, kButtonChange,
                  Event(Action::kPress, Button::kLeft, 5, 10), kLeftButton},
        MouseCase{"the top left corner", 0, 0, 0, kLeftButton, 0, kButtonChange,
                  Event(Action::kPress, Button::kLeft, 1, 1), kLeftButton},
        MouseCase{"a left release", kLeftButton, 9, 4, 0, 0, kButtonChange,
                  Event(Action::kRelease, Button::kLeft, 5, 10), 0},
        MouseCase{"a double click's second press", 0, 9, 4, kLeftButton, 0, DOUBLE_CLICK,
                  Event(Action::kPress, Button::kLeft, 5, 10), kLeftButton},
        MouseCase{"a right press", 0, 2, 3, kRightButton, 0, kButtonChange,
                  Event(Action::kPress, Button::kRight, 4, 3), kRightButton},
        MouseCase{"a middle press", 0, 2, 3, kMiddleButton, 0, kButtonChange,
                  Event(Action::kPress, Button::kMiddle, 4, 3), kMiddleButton},
        MouseCase{"a fourth button", 0, 2, 3, FROM_LEFT_3RD_BUTTON_PRESSED, 0, kButtonChange,
                  Event(Action::kPress, Button::kOther, 4, 3), FROM_LEFT_3RD_BUTTON_PRESSED},
        MouseCase{"a left press with the right held", kRightButton, 2, 3,
                  kLeftButton | kRightButton, 0, kButtonChange,
                  Event(Action::kPress, Button::kLeft, 4, 3), kLeftButton | kRightButton},
        MouseCase{"a right release with the left held", kLeftButton | kRightButton, 2, 3,
                  kLeftButton, 0, kButtonChange, Event(Action::kRelease, Button::kRight, 4, 3),
                  kLeftButton},
        MouseCase{"a record where no button changed", kLeftButton, 2, 3, kLeftButton, 0,
                  kButtonChange, Event(Action::kOther, Button::kNone, 4, 3), kLeftButton},
        MouseCase{"a move", 0, 40, 12, 0, 0, MOUSE_MOVED,
                  Event(Action::kDrag, Button::kNone, 13, 41), 0},
        MouseCase{"a drag with the left held", kLeftButton, 40, 12, kLeftButton, 0, MOUSE_MOVED,
                  Event(Action::kDrag, Button::kLeft, 13, 41), kLeftButton},
        MouseCase{"a button let go during a move", kLeftButton, 40, 12, 0, 0, MOUSE_MOVED,
                  Event(Action::kDrag, Button::kNone, 13, 41), 0},
        MouseCase{"a wheel notch up", 0, 5, 6, kWheelNotchUp, 0, MOUSE_WHEELED,
                  Event(Action::kWheelUp, Button::kNone, 7, 6), 0},
        MouseCase{"a wheel notch down with the left held", kLeftButton, 5, 6,
                  kWheelNotchDown | kLeftButton, 0, MOUSE_WHEELED,
                  Event(Action::kWheelDown, Button::kNone, 7, 6), kLeftButton},
        MouseCase{"a sideways wheel", 0, 5, 6, kWheelNotchUp, 0, MOUSE_HWHEELED,
                  Event(Action::kOther, Button::kNone, 7, 6), 0},
        MouseCase{"Shift and Ctrl with a click", 0, 1, 1, kLeftButton,
                  SHIFT_PRESSED | RIGHT_CTRL_PRESSED | NUMLOCK_ON, kButtonChange,
                  Event(Action::kPress, Button::kLeft, 2, 2, {true, false, true}), kLeftButton},
        MouseCase{"Alt with the wheel", 0, 1, 1, kWheelNotchDown, LEFT_ALT_PRESSED, MOUSE_WHEELED,
                  Event(Action::kWheelDown, Button::kNone, 2, 2, {false, true, false}), 0}));

}  // namespace
}  // namespace veltro::platform
