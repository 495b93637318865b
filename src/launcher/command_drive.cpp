/*
 * Looks for a drive prefix in the first two characters of a command; a shorter command names no
 * drive.
 */
#include "launcher/command_drive.h"

namespace veltro::launcher {
namespace {

constexpr size_t kDriveTextLength = 2;

}  // namespace

Text DriveText(const Text& command) {
  return command.substr(0, kDriveTextLength);
}

bool NamesDrive(const Text& command) {
  return command.size() >= kDriveTextLength && command[1] == ':';
}

bool NeedsDriveLine(const Text& command) {
  if (!NamesDrive(command)) return false;
  const char letter = UpperCaseAscii(command[0]);
  // "d:\x" gives true; "C:" and "1:" give false.
  return letter >= 'A' && letter <= 'Z' && letter != 'C';
}

}  // namespace veltro::launcher
