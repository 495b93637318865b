#pragma once

#include <string>

namespace veltro::platform {

// The console bell: character 7.
std::string BellBytes();

// The refusal tone. Where the terminal lets its bell's pitch and length be set (the Linux
// console), the bell is tuned to the tone, rung, and put back to the console's own pitch and
// length; elsewhere it is the plain bell.
std::string RefusalToneBytes(bool bellIsTunable);

// True for the terminal types whose bell can be tuned.
bool BellIsTunable(const char* term);

}  // namespace veltro::platform
