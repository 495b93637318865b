#pragma once

#include <string_view>

namespace veltro::store {

// The characters besides the control characters (codes below 32) that a DOS file name cannot
// hold.
inline constexpr std::string_view kNotInDosNames = " \"*+,./:;<=>?[\\]|";
// A sub-menu's name becomes the name of its menu file and of its loop batch, and a word of
// that batch, where "%" would begin a parameter: besides what a DOS name cannot hold, it holds
// no "%".
inline constexpr char kBatchParameterMark = '%';

inline bool DosNameCannotHold(char c) {
  return static_cast<unsigned char>(c) < ' ' || kNotInDosNames.find(c) != std::string_view::npos;
}

inline bool SubmenuNameCannotHold(char c) {
  return c == kBatchParameterMark || DosNameCannotHold(c);
}

}  // namespace veltro::store
