#pragma once

#include <ostream>

#include "store/menu_text.h"

namespace veltro::store {

// GoogleTest shows a menu text in a failure as its bytes, quoted.
inline void PrintTo(const MenuText& text, std::ostream* out) {
  *out << '"' << text.view() << '"';
}

}  // namespace veltro::store
