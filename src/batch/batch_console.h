#pragma once

#include <string_view>

#include "batch/batch_frame.h"
#include "batch/batch_text.h"

namespace veltro::batch {

// DOS's answer to a command it cannot read.
inline constexpr std::string_view kSyntaxError = "Syntax error";

// A message of veltro-batch on its console, on a line of its own.
inline void Say(BatchFrame& frame, std::string_view message) {
  frame.session.out << ToHostText(message) << "\n";
}

}  // namespace veltro::batch
