#include "launcher/command_drive.h"

namespace veltro::launcher {
namespace {

constexpr size_t kDriveTextLength = 2;

}  // namespace

Text DriveText(const Text& command) {
  return command.substr(0, kDriveTextLength);
}

char UpperLetter(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool NamesDrive(const Text& command) {
  return command.size() >= kDriveTextLength && command[1] == ':';
}

bool NeedsDriveLine(const Text& command) {
  if (!NamesDrive(command)) return false;
  const char letter = UpperLetter(command[0]);
  return letter >= 'A' && letter <= 'Z' && letter != 'C';
}

}  // namespace veltro::launcher
