#pragma once

#include <optional>

namespace veltro {

// A key as the keyboard delivers it: an ordinary key with its character code, or an extended
// key (a function or cursor key) with its scan code. The two never compare equal, whatever
// their codes: an extended key whose scan code is 27 is no ESC. Only the decoders of the host's
// input make keys from codes; the rest of the program compares them with the named keys below.
struct Key {
  bool extended = false;
  unsigned char code = 0;

  // The character an ordinary key types; none for an extended key.
  constexpr std::optional<char> character() const {
    if (extended) return std::nullopt;
    return static_cast<char>(code);
  }

  friend constexpr bool operator==(Key, Key) = default;
};

// The key of a character code or a scan code, 0 to 255.
constexpr Key OrdinaryKey(int code) {
  return Key{false, static_cast<unsigned char>(code)};
}
constexpr Key ExtendedKey(int scanCode) {
  return Key{true, static_cast<unsigned char>(scanCode)};
}

namespace keys {
inline constexpr Key kTab = OrdinaryKey(9);
inline constexpr Key kEnter = OrdinaryKey(13);
inline constexpr Key kEscape = OrdinaryKey(27);
inline constexpr Key kBackspace = OrdinaryKey(8);

inline constexpr Key kF1 = ExtendedKey(59);
inline constexpr Key kF2 = ExtendedKey(60);
inline constexpr Key kF10 = ExtendedKey(68);
inline constexpr Key kHome = ExtendedKey(71);
inline constexpr Key kUp = ExtendedKey(72);
inline constexpr Key kPageUp = ExtendedKey(73);
inline constexpr Key kLeft = ExtendedKey(75);
inline constexpr Key kRight = ExtendedKey(77);
inline constexpr Key kEnd = ExtendedKey(79);
inline constexpr Key kDown = ExtendedKey(80);
inline constexpr Key kPageDown = ExtendedKey(81);
inline constexpr Key kInsert = ExtendedKey(82);
inline constexpr Key kDelete = ExtendedKey(83);
inline constexpr Key kF11 = ExtendedKey(133);
inline constexpr Key kF12 = ExtendedKey(134);
}  // namespace keys

}  // namespace veltro
