/*
 * Builds the key sequences that tests feed to a scripted console. Typed turns text into keys, the
 * constants supply the keys that are not text, and operator+ joins the pieces in order.
 */
#pragma once

#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace veltro::testing {

// Keys for scripts: each character of `typed` as an ordinary key.
inline std::vector<Key> Typed(std::string_view typed) {
  std::vector<Key> keys;
  for (const char c : typed) keys.push_back(Key(1, c));
  return keys;
}

// Taking `a` by value leaves the caller's left operand unchanged. Typed("ab") +
// std::vector<Key>{kEnterKey} gives three keys, with Enter last.
inline std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline const Key kTabKey = OrdinaryKey(keys::kTab);
inline const Key kEnterKey = OrdinaryKey(keys::kEnter);
inline const Key kEscKey = OrdinaryKey(keys::kEscape);
inline const Key kUpKey = ExtendedKey(keys::kUp);
inline const Key kDownKey = ExtendedKey(keys::kDown);
inline const Key kLeftKey = ExtendedKey(keys::kLeft);
inline const Key kRightKey = ExtendedKey(keys::kRight);
inline const Key kHomeKey = ExtendedKey(keys::kHome);
inline const Key kEndKey = ExtendedKey(keys::kEnd);
inline const Key kF1Key = ExtendedKey(keys::kF1);
inline const Key kF2Key = ExtendedKey(keys::kF2);

}  // namespace veltro::testing
