#include "platform/posix/terminal_tones.h"

#include <cmath>
#include <string_view>

#include "platform/console.h"

namespace veltro::platform {
namespace {

constexpr char kBell = '\a';
constexpr double kClockTicksPerSecond = 18.2;
constexpr int kMillisecondsPerSecond = 1000;

// The Linux console's bell settings: ESC [ 10 ; hertz ] and ESC [ 11 ; milliseconds ]; without
// a value each goes back to the console's default.
std::string BellPitch(int hertz) {
  return "\x1b[10;" + std::to_string(hertz) + "]";
}
std::string BellLength(int milliseconds) {
  return "\x1b[11;" + std::to_string(milliseconds) + "]";
}
constexpr std::string_view kDefaultBell =
    "\x1b[10]"   // the console's own pitch
    "\x1b[11]";  // the console's own length

}  // namespace

std::string BellBytes() {
  return std::string(1, kBell);
}

std::string RefusalToneBytes(bool bellIsTunable) {
  if (!bellIsTunable) return BellBytes();
  const int milliseconds = static_cast<int>(
      std::lround(kRefusalToneTicks * kMillisecondsPerSecond / kClockTicksPerSecond));
  return BellPitch(kRefusalToneHertz) + BellLength(milliseconds) + kBell +
         std::string(kDefaultBell);
}

bool BellIsTunable(const char* term) {
  return term != nullptr && std::string_view(term) == "linux";
}

}  // namespace veltro::platform
