#include "platform/posix/shown_cell.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltro::platform {
namespace {

TEST(ShownCell, KeepsItsCharacterAndAttributesAndDiffersWhereAnyOfThemDiffers) {
  struct Case {
    const char* what;
    unsigned char code;
    TerminalAttributes attributes;
  };
  const std::vector<Case> cases = {
      {"a blank in black on black", ' ', {0, 0, false}},
      {"the last code", 255, {0, 0, false}},
      {"a code 0", 0, {0, 0, false}},
      {"the brightest 24-bit colours", 'A', {0xFFFFFF, 0xFFFFFF, false}},
      {"a foreground only", 'A', {0xFFFFFF, 0, false}},
      {"a background only", 'A', {0, 0xFFFFFF, false}},
      {"blinking", 'A', {0, 0, true}},
      {"xterm indices", 'A', {231, 17, true}},
  };
  for (const auto& [what, code, attributes] : cases) {
    const ShownCell cell(code, attributes);
    EXPECT_TRUE(cell.known()) << what;
    EXPECT_EQ(cell.code(), code) << what;
    EXPECT_EQ(cell.attributes(), attributes) << what;
    EXPECT_NE(cell, ShownCell()) << what << ": taken for an unknown cell";
    EXPECT_EQ(cell.WithCode('z'), ShownCell('z', attributes)) << what;
    for (const auto& other : cases) {
      const bool same = other.code == code && other.attributes == attributes;
      EXPECT_EQ(ShownCell(other.code, other.attributes) == cell, same)
          << what << " / " << other.what;
    }
  }
  EXPECT_FALSE(ShownCell().known());
}

}  // namespace
}  // namespace veltro::platform
