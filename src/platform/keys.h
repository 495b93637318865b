#pragma once

#include <string>

namespace veltro {

// A key as the keyboard delivers it: one character, or character 0 followed by a scan code.
using Key = std::string;

namespace keys {
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kBackspace = 8;

inline constexpr int kF1 = 59;
inline constexpr int kF2 = 60;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
}  // namespace keys

inline Key OrdinaryKey(int code) {
  return Key(1, static_cast<char>(code));
}
inline Key ExtendedKey(int scanCode) {
  return Key{'\0', static_cast<char>(scanCode)};
}

// The code of a key's last character: the character code of an ordinary key, the scan code
// of an extended one.
inline int LastCode(const Key& key) {
  return key.empty() ? 0 : static_cast<unsigned char>(key.back());
}
inline int FirstCode(const Key& key) {
  return key.empty() ? 0 : static_cast<unsigned char>(key.front());
}
inline bool IsExtended(const Key& key, int scanCode) {
  return key.size() == 2 && LastCode(key) == scanCode;
}
inline bool IsOrdinary(const Key& key, int code) {
  return key.size() == 1 && FirstCode(key) == code;
}

}  // namespace veltro
