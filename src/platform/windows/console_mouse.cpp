/*
 * Turns one console mouse record into an event. A record tells which buttons are down, not which
 * one changed, so the caller's heldButtons carries that from record to record, and the difference
 * makes a press or a release. The caller must therefore pass the records in order and keep the
 * same variable for them. Wheel records are settled first and leave it untouched.
 */
#include "platform/windows/console_mouse.h"

#include <array>

namespace veltro::platform {
namespace {

constexpr DWORD kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;

struct ButtonBit {
  DWORD bit;
  MouseButton button;
};

// The buttons of the low word of a record's button state; where several change or are held,
// the first named here counts.
constexpr std::array kButtonBits = {ButtonBit{FROM_LEFT_1ST_BUTTON_PRESSED, MouseButton::kLeft},
                                    ButtonBit{RIGHTMOST_BUTTON_PRESSED, MouseButton::kRight},
                                    ButtonBit{FROM_LEFT_2ND_BUTTON_PRESSED, MouseButton::kMiddle},
                                    ButtonBit{FROM_LEFT_3RD_BUTTON_PRESSED, MouseButton::kOther},
                                    ButtonBit{FROM_LEFT_4TH_BUTTON_PRESSED, MouseButton::kOther}};
constexpr DWORD kAllButtons = FROM_LEFT_1ST_BUTTON_PRESSED | RIGHTMOST_BUTTON_PRESSED |
                              FROM_LEFT_2ND_BUTTON_PRESSED | FROM_LEFT_3RD_BUTTON_PRESSED |
                              FROM_LEFT_4TH_BUTTON_PRESSED;

MouseButton ButtonOf(DWORD buttons) {
  for (const auto& entry : kButtonBits) {
    if ((buttons & entry.bit) != 0) return entry.button;
  }
  return MouseButton::kNone;
}

MouseAction WheelAction(DWORD buttonState) {
  // The high word is signed: 0xFF88 is -120, a turn down, but would read as a positive 65416
  // without the cast.
  const auto notches = static_cast<SHORT>(HIWORD(buttonState));
  if (notches > 0) return MouseAction::kWheelUp;
  if (notches < 0) return MouseAction::kWheelDown;
  return MouseAction::kOther;
}

}  // namespace

MouseEvent MouseEventFromRecord(const MOUSE_EVENT_RECORD& record, DWORD& heldButtons) {
  MouseEvent event;
  // The console counts cells from 0, the event from 1.
  event.row = record.dwMousePosition.Y + 1;
  event.column = record.dwMousePosition.X + 1;
  const DWORD keys = record.dwControlKeyState;
  event.modifiers = {(keys & SHIFT_PRESSED) != 0, (keys & kAlt) != 0, (keys & kCtrl) != 0};
  if ((record.dwEventFlags & MOUSE_WHEELED) != 0) {
    event.action = WheelAction(record.dwButtonState);
    return event;
  }
  if ((record.dwEventFlags & MOUSE_HWHEELED) != 0) return event;
  const DWORD buttons = record.dwButtonState & kAllButtons;
  // With the left button (1) held and the right one (2) added, buttons is 3 and pressed is 3 & ~1
  // = 2, so only the right button is reported.
  const DWORD pressed = buttons & ~heldButtons;
  const DWORD released = heldButtons & ~buttons;
  // Stored before the move is told apart, so that a button change arriving with a move is not
  // taken for a press or release at the next record.
  heldButtons = buttons;
  if ((record.dwEventFlags & MOUSE_MOVED) != 0) {
    event.action = MouseAction::kDrag;
    event.button = ButtonOf(buttons);
  } else if (pressed != 0) {
    event.action = MouseAction::kPress;
    event.button = ButtonOf(pressed);
  } else if (released != 0) {
    event.action = MouseAction::kRelease;
    event.button = ButtonOf(released);
  }
  return event;
}

}  // namespace veltro::platform
