#include "launcher/launch_prompt.h"

#include "launcher/command_drive.h"

namespace veltro::launcher {
namespace {

const LaunchPrompt kReadyPrompt{" Press a key when ready. ", " (ESC to cancel action)  "};
const Text kDiskPromptLine1 = "  Place the disk in the  ";
// These 23 characters follow the two of the drive text and fill a 25-character line: "a:" gives
// "a: drive and press a key."
const Text kDiskPromptLine2Tail = " drive and press a key.";

// The lines of a refusal, each of the prompt's width.
constexpr size_t kPromptWidth = 25;
const Text kRefusalLine1 = " Sub-menu name refused:  ";
const Text kClimbsUpReason = " it climbs out with \"..\"";
const Text kUnnamedReason = " it has no name";
const Text kBlankReason = " it holds a blank";
const Text kControlReason = " it holds a control code";

Text ReasonFor(const SubmenuCommandFault& fault) {
  switch (fault.fault) {
    case SubmenuFault::kClimbsUp:
      return kClimbsUpReason;
    case SubmenuFault::kUnnamed:
      return kUnnamedReason;
    case SubmenuFault::kCannotHold:
      break;
  }
  if (fault.character == ' ') return kBlankReason;
  if (static_cast<unsigned char>(fault.character) < ' ') return kControlReason;
  return " it holds \"" + Text(1, fault.character) + "\"";
}

Text FilledToPromptWidth(Text line) {
  line.resize(kPromptWidth, ' ');
  return line;
}

bool OnDriveC(const Text& command) {
  const Text drive = DriveText(command);
  return drive == "C:" || drive == "c:";
}

}  // namespace

LaunchPrompt PromptFor(const Text& command) {
  if (!NamesDrive(command) || OnDriveC(command)) return kReadyPrompt;
  return {kDiskPromptLine1, DriveText(command) + kDiskPromptLine2Tail};
}

LaunchPrompt RefusalPromptFor(const SubmenuCommandFault& fault) {
  return {kRefusalLine1, FilledToPromptWidth(ReasonFor(fault))};
}

}  // namespace veltro::launcher
