/*
 * Checks how one Windows mouse record becomes a MouseEvent. A record tells which buttons are down
 * now, not which one changed, so MouseEventFromRecord also takes the buttons held before, compares
 * the two, and updates the held buttons for the next record. Each case gives a record and the
 * state before it, along with the event and the state expected after it.
 */
#include "platform/windows/console_mouse.h"

#include <gtest/gtest.h>

namespace veltro::platform {
namespace {

constexpr DWORD kLeftButton = FROM_LEFT_1ST_BUTTON_PRESSED;
constexpr DWORD kRightButton = RIGHTMOST_BUTTON_PRESSED;
// The second button from the left is the middle one, because the rightmost button has a flag of
// its own.
constexpr DWORD kMiddleButton = FROM_LEFT_2ND_BUTTON_PRESSED;
// The flag is the same for a press and a release, so only the held buttons tell them apart.
constexpr DWORD kButtonChange = 0;  // a button went down or up
// On a wheel record the high word of the button state is the turn as a signed number, 120 to a
// notch, and the low word still holds the buttons. A notch down with the left button held arrives
// as 0xFF880001, of which only the 1 may remain in the held buttons.
constexpr DWORD kWheelNotchUp = 120u << 16;
// 0xFF88 is 65416, and as a signed 16-bit number 65416 - 65536 = -120.
constexpr DWORD kWheelNotchDown = 0xFF88u << 16;  // -120 in the high word

// The defaults let a case name only what matters to it. Designated initialisers must follow the
// order of the members here.
struct MouseCase {
  const char* what;
  DWORD heldBefore = 0;  // the buttons held before the record
  // The position counts from 0 as the console gives it, while the event counts from 1 and puts the
  // row first: x 9, y 4 is row 5, column 10.
  SHORT x = 0;
  SHORT y = 0;
  DWORD buttonState = 0;
  // Shift, Alt and Ctrl become the event's modifiers, in that order, from either the left or the
  // right key. Num Lock must leave no trace.
  DWORD keys = 0;  // the control key state
  // Decides how the button state is read: as a button change, a move or a wheel turn.
  DWORD flags = 0;
  MouseEvent event;
  DWORD heldAfter = 0;
};

// Names a failing case by its description in GoogleTest's output.
void PrintTo(const MouseCase& c, std::ostream* os) {
  *os << c.what;
}

MouseEvent Event(MouseAction action, MouseButton button, int row, int column,
                 MouseModifiers modifiers = {}) {
  // The last value is the time. A console mouse record carries none, so the conversion leaves it
  // at 0.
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
  // A copy, because the call updates the held buttons in place and the case itself is const.
  DWORD held = c.heldBefore;
  EXPECT_EQ(MouseEventFromRecord(record, held), c.event);
  EXPECT_EQ(held, c.heldAfter);
}

using Action = MouseAction;
using Button = MouseButton;

// With the right button held, a state of left and right leaves left as the new one, so it is a
// left press. The other way round, a button missing from the state is a release, and no difference
// at all gives kOther. A double click's second press is an ordinary press. A move takes its button
// from the state now: one let go during the move gives a drag with no button and no release of its
// own, but it does leave the held buttons. A sideways wheel gives kOther though its button state
// equals a notch up.
INSTANTIATE_TEST_SUITE_P(
    Records, ConsoleMouse,
    ::testing::Values(
        MouseCase{.what = "a left press",
                  .x = 9,
                  .y = 4,
                  .buttonState = kLeftButton,
                  .flags = kButtonChange,
                  .event = Event(Action::kPress, Button::kLeft, 5, 10),
                  .heldAfter = kLeftButton},
        MouseCase{.what = "the top left corner",
                  .x = 0,
                  .y = 0,
                  .buttonState = kLeftButton,
                  .flags = kButtonChange,
                  .event = Event(Action::kPress, Button::kLeft, 1, 1),
                  .heldAfter = kLeftButton},
        MouseCase{.what = "a left release",
                  .heldBefore = kLeftButton,
                  .x = 9,
                  .y = 4,
                  .buttonState = 0,
                  .flags = kButtonChange,
                  .event = Event(Action::kRelease, Button::kLeft, 5, 10),
                  .heldAfter = 0},
        MouseCase{.what = "a double click's second press",
                  .x = 9,
                  .y = 4,
                  .buttonState = kLeftButton,
                  .flags = DOUBLE_CLICK,
                  .event = Event(Action::kPress, Button::kLeft, 5, 10),
                  .heldAfter = kLeftButton},
        MouseCase{.what = "a right press",
                  .x = 2,
                  .y = 3,
                  .buttonState = kRightButton,
                  .flags = kButtonChange,
                  .event = Event(Action::kPress, Button::kRight, 4, 3),
                  .heldAfter = kRightButton},
        MouseCase{.what = "a middle press",
                  .x = 2,
                  .y = 3,
                  .buttonState = kMiddleButton,
                  .flags = kButtonChange,
                  .event = Event(Action::kPress, Button::kMiddle, 4, 3),
                  .heldAfter = kMiddleButton},
        MouseCase{.what = "a fourth button",
                  .x = 2,
                  .y = 3,
                  .buttonState = FROM_LEFT_3RD_BUTTON_PRESSED,
                  .flags = kButtonChange,
                  .event = Event(Action::kPress, Button::kOther, 4, 3),
                  .heldAfter = FROM_LEFT_3RD_BUTTON_PRESSED},
        MouseCase{.what = "a left press with the right held",
                  .heldBefore = kRightButton,
                  .x = 2,
                  .y = 3,
                  .buttonState = kLeftButton | kRightButton,
                  .flags = kButtonChange,
                  .event = Event(Action::kPress, Button::kLeft, 4, 3),
                  .heldAfter = kLeftButton | kRightButton},
        MouseCase{.what = "a right release with the left held",
                  .heldBefore = kLeftButton | kRightButton,
                  .x = 2,
                  .y = 3,
                  .buttonState = kLeftButton,
                  .flags = kButtonChange,
                  .event = Event(Action::kRelease, Button::kRight, 4, 3),
                  .heldAfter = kLeftButton},
        MouseCase{.what = "a record where no button changed",
                  .heldBefore = kLeftButton,
                  .x = 2,
                  .y = 3,
                  .buttonState = kLeftButton,
                  .flags = kButtonChange,
                  .event = Event(Action::kOther, Button::kNone, 4, 3),
                  .heldAfter = kLeftButton},
        MouseCase{.what = "a move",
                  .x = 40,
                  .y = 12,
                  .buttonState = 0,
                  .flags = MOUSE_MOVED,
                  .event = Event(Action::kDrag, Button::kNone, 13, 41),
                  .heldAfter = 0},
        MouseCase{.what = "a drag with the left held",
                  .heldBefore = kLeftButton,
                  .x = 40,
                  .y = 12,
                  .buttonState = kLeftButton,
                  .flags = MOUSE_MOVED,
                  .event = Event(Action::kDrag, Button::kLeft, 13, 41),
                  .heldAfter = kLeftButton},
        MouseCase{.what = "a button let go during a move",
                  .heldBefore = kLeftButton,
                  .x = 40,
                  .y = 12,
                  .buttonState = 0,
                  .flags = MOUSE_MOVED,
                  .event = Event(Action::kDrag, Button::kNone, 13, 41),
                  .heldAfter = 0},
        MouseCase{.what = "a wheel notch up",
                  .x = 5,
                  .y = 6,
                  .buttonState = kWheelNotchUp,
                  .flags = MOUSE_WHEELED,
                  .event = Event(Action::kWheelUp, Button::kNone, 7, 6),
                  .heldAfter = 0},
        MouseCase{.what = "a wheel notch down with the left held",
                  .heldBefore = kLeftButton,
                  .x = 5,
                  .y = 6,
                  .buttonState = kWheelNotchDown | kLeftButton,
                  .flags = MOUSE_WHEELED,
                  .event = Event(Action::kWheelDown, Button::kNone, 7, 6),
                  .heldAfter = kLeftButton},
        MouseCase{.what = "a sideways wheel",
                  .x = 5,
                  .y = 6,
                  .buttonState = kWheelNotchUp,
                  .flags = MOUSE_HWHEELED,
                  .event = Event(Action::kOther, Button::kNone, 7, 6),
                  .heldAfter = 0},
        MouseCase{.what = "Shift and Ctrl with a click",
                  .x = 1,
                  .y = 1,
                  .buttonState = kLeftButton,
                  .keys = SHIFT_PRESSED | RIGHT_CTRL_PRESSED | NUMLOCK_ON,
                  .flags = kButtonChange,
                  .event = Event(Action::kPress, Button::kLeft, 2, 2, {true, false, true}),
                  .heldAfter = kLeftButton},
        MouseCase{.what = "Alt with the wheel",
                  .x = 1,
                  .y = 1,
                  .buttonState = kWheelNotchDown,
                  .keys = LEFT_ALT_PRESSED,
                  .flags = MOUSE_WHEELED,
                  .event = Event(Action::kWheelDown, Button::kNone, 2, 2, {false, true, false}),
                  .heldAfter = 0}));

}  // namespace
}  // namespace veltro::platform
