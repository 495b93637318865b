#pragma once

#include <string>
#include <string_view>

#include "store/menu_file.h"

namespace veltro::store {

// The bytes SaveMenu writes for `model`, as one string.
inline std::string MenuFileBytes(const Menu& model) {
  std::string bytes;
  WriteMenuFile(model, [&bytes](std::string_view chunk) { bytes += chunk; });
  return bytes;
}

}  // namespace veltro::store
