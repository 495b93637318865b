#pragma once

#include <string_view>

#include "batch/batch_frame.h"
#include "batch/batch_text.h"
#include "batch/messages.h"

namespace veltro::batch {

// A text of veltro-batch on its console, on a line of its own.
inline void Say(BatchFrame& frame, std::string_view text) {
  frame.session.out << ToHostText(text) << "\n";
}

// One of DOS's messages, on a line of its own.
inline void Say(BatchFrame& frame, DosMessage message) {
  Say(frame, MessageText(message));
}

// A command as the echo shows it before it runs: an empty line, then the prompt (the current
// drive and folder, ">") and the command.
inline void EchoCommand(BatchSession& session, std::string_view command) {
  session.out << "\n"
              << ToHostText(session.drives.CurrentPath(session.drives.currentDrive())) << ">"
              << ToHostText(TrimFront(command)) << "\n";
}

}  // namespace veltro::batch
