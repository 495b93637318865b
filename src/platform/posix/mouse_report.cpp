#include "platform/posix/mouse_report.h"

#include <array>
#include <optional>

namespace veltro::platform {
namespace {

// The bits of a report's button code.
constexpr int kButtonBits = 3;  // 0 left, 1 middle, 2 right, 3 none (a release in X10)
constexpr int kShiftBit = 4;
constexpr int kAltBit = 8;
constexpr int kControlBit = 16;
constexpr int kMotionBit = 32;
constexpr int kWheelBit = 64;         // with button bits 0 up, 1 down, 2 and 3 sideways
constexpr int kExtraButtonBit = 128;  // buttons 8 to 11
constexpr int kLargestButtonCode = 255;
constexpr int kNoButton = 3;
constexpr std::array kButtons = {MouseButton::kLeft, MouseButton::kMiddle, MouseButton::kRight,
                                 MouseButton::kNone};

constexpr unsigned char kX10Offset = 32;
constexpr size_t kSgrNumberCount = 3;
constexpr size_t kLongestSgrNumber = 5;

MouseEvent EventOf(int code, int column, int row, bool released) {
  MouseEvent event;
  if (code < 0 || code > kLargestButtonCode || column < 1 || row < 1) return event;
  event.row = row;
  event.column = column;
  event.modifiers = {(code & kShiftBit) != 0, (code & kAltBit) != 0, (code & kControlBit) != 0};
  const int button = code & kButtonBits;
  const bool motion = (code & kMotionBit) != 0;
  const bool wheel = (code & kWheelBit) != 0;
  const bool extra = (code & kExtraButtonBit) != 0;
  if (wheel) {
    // Only the wheel's notches up and down are of use; a sideways wheel, and a wheel that is
    // released or moved (no terminal sends those), are not.
    if (!extra && !released && !motion && button < 2) {
      event.action = button == 0 ? MouseAction::kWheelUp : MouseAction::kWheelDown;
    }
    return event;
  }
  event.button = extra ? MouseButton::kOther : kButtons[static_cast<size_t>(button)];
  if (motion) {
    event.action = MouseAction::kDrag;
  } else if (released || (!extra && button == kNoButton)) {
    event.action = MouseAction::kRelease;
  } else {
    event.action = MouseAction::kPress;
  }
  return event;
}

// The numbers of "b;x;y"; empty unless there are exactly three of a few digits each.
std::optional<std::array<int, kSgrNumberCount>> SgrNumbers(std::string_view parameters) {
  std::array<int, kSgrNumberCount> numbers{};
  size_t index = 0;
  size_t digits = 0;
  for (const char byte : parameters) {
    if (byte == ';') {
      if (digits == 0 || ++index == kSgrNumberCount) return std::nullopt;
      digits = 0;
    } else if (byte >= '0' && byte <= '9' && digits < kLongestSgrNumber) {
      numbers[index] = numbers[index] * 10 + (byte - '0');
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || index + 1 != kSgrNumberCount) return std::nullopt;
  return numbers;
}

}  // namespace

MouseEvent SgrMouseEvent(std::string_view parameters, bool released) {
  const auto numbers = SgrNumbers(parameters);
  if (!numbers) return MouseEvent{};
  const auto [code, column, row] = *numbers;
  return EventOf(code, column, row, released);
}

MouseEvent X10MouseEvent(unsigned char button, unsigned char column, unsigned char row) {
  return EventOf(button - kX10Offset, column - kX10Offset, row - kX10Offset, false);
}

bool IsX10ReportByte(unsigned char byte) {
  return byte >= kX10Offset;
}

}  // namespace veltro::platform
