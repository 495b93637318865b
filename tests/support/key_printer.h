#pragma once

#include <ostream>

#include "platform/keys.h"

namespace veltro {

// How a failed check shows a key: "ordinary 13", "extended 72".
inline void PrintTo(const Key& key, std::ostream* out) {
  *out << (key.extended ? "extended " : "ordinary ") << static_cast<int>(key.code);
}

}  // namespace veltro
