#pragma once

#include <ostream>

#include "store/menu.h"

namespace veltro::store {

// GoogleTest shows an item in a failure as its texts, quoted.
inline void PrintTo(const ItemTexts& texts, std::ostream* out) {
  *out << '"' << texts.title << "\" \"" << texts.command << '"';
  for (const Text& line : texts.helpLines) *out << " \"" << line << '"';
}

}  // namespace veltro::store
