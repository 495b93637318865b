#pragma once

#include "launcher/submenu_command.h"
#include "platform/text.h"

namespace veltro::launcher {

// The two 25-character lines of the launch prompt box.
struct LaunchPrompt {
  Text line1;
  Text line2;
};

// The ready prompt for a command on drive C: or without a drive; else the disk prompt, which
// names the drive as typed.
LaunchPrompt PromptFor(const Text& command);

// The box shown instead when a sub-menu command cannot be launched: what is refused, and why.
LaunchPrompt RefusalPromptFor(const SubmenuCommandFault& fault);

}  // namespace veltro::launcher
