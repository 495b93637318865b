#pragma once

#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "support/key_printer.h"

namespace veltro::testing {

// Keys for scripts: each character of `typed` as an ordinary key.
inline std::vector<Key> Typed(std::string_view typed) {
  std::vector<Key> keys;
  for (const char c : typed) keys.push_back(OrdinaryKey(static_cast<unsigned char>(c)));
  return keys;
}

// Taking `a` by value leaves the caller's left operand unchanged. Typed("ab") +
// std::vector<Key>{kEnterKey} gives three keys, with Enter last.
inline std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The keys that scripts name.
inline constexpr Key kTabKey = keys::kTab;
inline constexpr Key kEnterKey = keys::kEnter;
inline constexpr Key kEscKey = keys::kEscape;
inline constexpr Key kUpKey = keys::kUp;
inline constexpr Key kDownKey = keys::kDown;
inline constexpr Key kLeftKey = keys::kLeft;
inline constexpr Key kRightKey = keys::kRight;
inline constexpr Key kHomeKey = keys::kHome;
inline constexpr Key kEndKey = keys::kEnd;
inline constexpr Key kF1Key = keys::kF1;
inline constexpr Key kF2Key = keys::kF2;

}  // namespace veltro::testing
