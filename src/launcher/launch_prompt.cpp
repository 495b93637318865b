/*
 * Chooses the prompt's two lines by the command's drive.
 */
#include "launcher/launch_prompt.h"

#include "launcher/command_drive.h"

namespace veltro::launcher {
namespace {

const LaunchPrompt kReadyPrompt{" Press a key when ready. ", " (ESC to cancel action)  "};
const Text kDiskPromptLine1 = "  Place the disk in the  ";
// These 23 characters follow the two of the drive text and fill a 25-character line: "a:" gives
// "a: drive and press a key."
const Text kDiskPromptLine2Tail = " drive and press a key.";

bool OnDriveC(const Text& command) {
  const Text drive = DriveText(command);
  return drive == "C:" || drive == "c:";
}

}  // namespace

LaunchPrompt PromptFor(const Text& command) {
  if (!NamesDrive(command) || OnDriveC(command)) return kReadyPrompt;
  return {kDiskPromptLine1, DriveText(command) + kDiskPromptLine2Tail};
}

}  // namespace veltro::launcher
