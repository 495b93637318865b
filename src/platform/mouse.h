#pragma once

#include <cstdint>
#include <variant>

#include "platform/keys.h"

namespace veltro::platform {

enum class MouseAction {
  kPress,
  kRelease,
  kDrag,  // the mouse moved, with or without a button held
  kWheelUp,
  kWheelDown,
  kOther,  // a report the program has no use for: a sideways wheel, a garbled report
};

enum class MouseButton { kLeft, kMiddle, kRight, kNone, kOther };

struct MouseModifiers {
  bool shift = false;
  bool alt = false;
  bool control = false;
  friend bool operator==(const MouseModifiers&, const MouseModifiers&) = default;
};

// What the mouse did, where: row and column of the screen, from 1 (they may lie outside the
// 80 x 25 screen on a larger terminal).
struct MouseEvent {
  MouseAction action = MouseAction::kOther;
  MouseButton button = MouseButton::kNone;
  int row = 0;
  int column = 0;
  MouseModifiers modifiers;
  // When it came, in milliseconds on a clock that only goes forward.
  std::int64_t milliseconds = 0;
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// What the user did: a key, or something with the mouse.
using Input = std::variant<Key, MouseEvent>;

}  // namespace veltro::platform
