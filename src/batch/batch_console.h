#pragma once

#include <string_view>

#include "batch/batch_frame.h"
#include "batch/batch_text.h"

namespace veltro::batch {

// A message of veltro-batch on its console, on a line of its own.
inline void Say(BatchFrame& frame, std::string_view message) {
  frame.session.out << ToHostText(message) << "\n";
}

}  // namespace veltro::batch
