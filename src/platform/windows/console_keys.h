#pragma once

#include <windows.h>

#include <optional>

#include "platform/keys.h"

namespace veltro::platform {

// The DOS key of one console key record: key-down records only. A character the record carries
// is an ordinary key (its CP437 code); a key without one is an extended key with the record's
// scan code, which is the PC keyboard's (F11 and F12 get DOS's 133 and 134). ESC is character
// 27 whatever the record says. Nothing for key-up records, the modifier keys themselves, keys
// pressed with Alt or Ctrl (but for AltGr, Ctrl and Alt together, which types a character),
// and characters CP437 lacks.
std::optional<Key> KeyFromRecord(const KEY_EVENT_RECORD& record);

}  // namespace veltro::platform
