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

// A command as the echo shows it before it runs: an empty line, then the prompt (the current
// drive and folder, ">") and the command.
inline void EchoCommand(BatchSession& session, std::string_view command) {
  session.out << "\n"
              << ToHostText(session.drives.CurrentPath(session.drives.currentDrive())) << ">"
              << ToHostText(TrimFront(command)) << "\n";
}

}  // namespace veltro::batch
