#include "platform/windows/console_keys.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace veltro::platform {
namespace {

constexpr WORD kEscapeScanCode = 1;
constexpr DWORD kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;

// Keys that only change what other keys mean.
constexpr std::array<WORD, 11> kModifierKeys = {VK_SHIFT,   VK_CONTROL, VK_MENU,      VK_CAPITAL,
                                                VK_NUMLOCK, VK_SCROLL,  VK_LWIN,      VK_RWIN,
                                                VK_APPS,    VK_PAUSE,   VK_PROCESSKEY};

struct ScanCodeChange {
  WORD console;
  Key dos;
};

// The console gives F11 and F12 their make codes; DOS reports them with codes of their own.
constexpr std::array kDosScanCodes = {ScanCodeChange{87, keys::kF11},
                                      ScanCodeChange{88, keys::kF12}};

Key ExtendedKeyOf(WORD scanCode) {
  for (const auto& change : kDosScanCodes) {
    if (change.console == scanCode) return change.dos;
  }
  return ExtendedKey(scanCode);
}

}  // namespace

std::optional<Key> KeyFromRecord(const KEY_EVENT_RECORD& record) {
  if (!record.bKeyDown) return std::nullopt;
  if (record.wVirtualKeyCode == VK_ESCAPE || record.wVirtualScanCode == kEscapeScanCode) {
    return keys::kEscape;
  }
  if (std::find(kModifierKeys.begin(), kModifierKeys.end(), record.wVirtualKeyCode) !=
      kModifierKeys.end()) {
    return std::nullopt;
  }
  const DWORD modifiers = record.dwControlKeyState & (kAlt | kCtrl);
  const wchar_t character = record.uChar.UnicodeChar;
  const bool altGr = (modifiers & kAlt) != 0 && (modifiers & kCtrl) != 0 && character != 0;
  if (modifiers != 0 && !altGr) return std::nullopt;
  if (character != 0) {
    const auto code = UnicodeToCp437(character);
    if (!code) return std::nullopt;
    return OrdinaryKey(*code);
  }
  if (record.wVirtualScanCode == 0) return std::nullopt;
  return ExtendedKeyOf(record.wVirtualScanCode);
}

}  // namespace veltro::platform
