/*
 * Checks the exact bytes for the plain bell and the refusal tone, and which terminal names count
 * as having a tunable bell.
 */
#include "platform/posix/terminal_tones.h"

#include <gtest/gtest.h>

namespace veltro::platform {
namespace {

TEST(TerminalTones, TheBellIsCharacterSeven) {
  EXPECT_EQ(BellBytes(), "\a");
}

TEST(TerminalTones, TheRefusalToneTunesTheConsoleBellRingsItAndPutsItBack) {
  EXPECT_EQ(RefusalToneBytes(true), "\x1b[10;100]\x1b[11;275]\a\x1b[10]\x1b[11]");
}

TEST(TerminalTones, TheRefusalToneIsThePlainBellWhereThePitchCannotBeSet) {
  EXPECT_EQ(RefusalToneBytes(false), "\a");
}

TEST(TerminalTones, OnlyTheLinuxConsoleHasATunableBell) {
  EXPECT_TRUE(BellIsTunable("linux"));
  EXPECT_FALSE(BellIsTunable("xterm-256color"));
  // Containing "linux" is not enough, and a null name simply means no.
  EXPECT_FALSE(BellIsTunable("screen.linux"));
  EXPECT_FALSE(BellIsTunable(nullptr));
}

}  // namespace
}  // namespace veltro::platform
