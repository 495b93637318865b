// Whatever happens to the screen between frames, the frames that bring a terminal from one
// screen to the next leave it showing what one full frame of the last screen shows. Random
// screens, palette changes, cursor states, redraws and spells of a terminal too small, frame
// after frame, at every colour depth and at several terminal sizes; the screen's marks of the
// rows written are cleared after each frame.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/posix/terminal_emulator.h"
#include "platform/posix/terminal_renderer.h"

namespace veltro::platform {
namespace {

using testing::TerminalEmulator;

constexpr int kSeeds = 6;
constexpr int kFramesPerSeed = 120;
// Fewer rows and columns than any size in the parameter list below, so a frame for it stands for a
// spell in which the terminal was shrunk.
constexpr TerminalSize kTooSmall{20, 60};

// Both ends are included, and low must not exceed high or the distribution is undefined.
int Draw(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

bool Chance(std::mt19937& random, double probability) {
  return std::bernoulli_distribution(probability)(random);
}

// Foregrounds of 16 and above are the colours sixteen below them, blinking; backgrounds have only
// 0 to 7.
ColourPair RandomColours(std::mt19937& random) {
  return {Draw(random, 0, 31), Draw(random, 0, 7)};
}

// One step of change to the screen, as the program's drawing makes them: a clear, a box of one
// character, a run of random characters, a palette entry, the cursor.
void ChangeScreen(std::mt19937& random, TextScreen& screen) {
  // Six equal draws, two of which lead to the run of text, so that a third of the changes are
  // text.
  switch (Draw(random, 0, 5)) {
    case 0:
      // A clear comes about once in 30 changes, since more would keep wiping out what the other
      // steps have built up.
      if (Chance(random, 0.2)) {
        screen.SetColours(RandomColours(random));
        screen.Clear();
      }
      break;
    case 1: {
      screen.SetColours(RandomColours(random));
      const int top = Draw(random, 1, kScreenRows);
      const int left = Draw(random, 1, kScreenColumns);
      // Drawn from top upwards, as right is from left, so a box has at least one cell: a top on
      // the last row forces bottom to that row too.
      const int bottom = Draw(random, top, kScreenRows);
      const int right = Draw(random, left, kScreenColumns);
      const char code = static_cast<char>(Draw(random, 0, 255));
      for (int row = top; row <= bottom; ++row) {
        screen.Locate(row, left, false);
        screen.Write(std::string(static_cast<size_t>(right - left + 1), code));
      }
      break;
    }
    case 2:
    case 3: {
      screen.SetColours(RandomColours(random));
      // The run may start in the last column and be 30 characters long, so writing past the edge
      // of the screen is tried as well.
      screen.Locate(Draw(random, 1, kScreenRows), Draw(random, 1, kScreenColumns), false);
      std::string text(static_cast<size_t>(Draw(random, 1, 30)), ' ');
      for (char& c : text) c = static_cast<char>(Draw(random, 0, 255));
      screen.Write(text);
      break;
    }
    case 4:
      screen.SetPalette(Draw(random, 0, kPaletteSize - 1), Draw(random, 0, 63));
      break;
    default:
      screen.Locate(Draw(random, 1, kScreenRows), Draw(random, 1, kScreenColumns),
                    Chance(random, 0.5));
  }
}

// The assertions leave only this helper, so the caller has to ask for a fatal failure itself. A
// hidden cursor may stand anywhere, hence its position is compared only when it should be seen.
void ExpectSameTerminal(const TerminalEmulator& actual, const TerminalEmulator& expected,
                        TerminalSize size) {
  for (int row = 1; row <= size.rows; ++row) {
    for (int column = 1; column <= size.columns; ++column) {
      const auto& shown = actual.cell(row, column);
      const auto& wanted = expected.cell(row, column);
      ASSERT_TRUE(shown.glyph == wanted.glyph && shown.attributes == wanted.attributes)
          << "cell " << row << ", " << column << ": character "
          << static_cast<unsigned>(shown.glyph) << " in '" << shown.attributes << "' instead of "
          << static_cast<unsigned>(wanted.glyph) << " in '" << wanted.attributes << "'";
    }
  }
  ASSERT_EQ(actual.cursorVisible(), expected.cursorVisible());
  if (expected.cursorVisible()) {
    ASSERT_EQ(actual.cursor(), expected.cursor());
  }
}

struct RendererCase {
  ColourDepth depth;
  TerminalSize size;
};

// GoogleTest finds this by argument lookup and uses it to describe the parameter of a failing
// case, instead of dumping its bytes.
void PrintTo(const RendererCase& rendererCase, std::ostream* out) {
  *out << "depth " << static_cast<int>(rendererCase.depth) << ", " << rendererCase.size.rows
       << " x " << rendererCase.size.columns;
}

class TerminalRendererProperty : public ::testing::TestWithParam<RendererCase> {};

TEST_P(TerminalRendererProperty, FramesAfterFramesShowWhatOneFullFrameShows) {
  const auto [depth, size] = GetParam();
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    TextScreen screen;
    TerminalRenderer renderer(depth);
    TerminalEmulator terminal(size.rows, size.columns);
    for (int frame = 1; frame <= kFramesPerSeed; ++frame) {
      for (int change = Draw(random, 0, 6); change > 0; --change) ChangeScreen(random, screen);
      if (Chance(random, 0.02)) renderer.Invalidate();
      if (Chance(random, 0.02)) terminal.Apply(renderer.Frame(screen, kTooSmall));
      terminal.Apply(renderer.Frame(screen, size));
      // As the terminal platform does, so that the next frame compares only the rows written.
      screen.ClearDirtyRows();

      TerminalRenderer fresh(depth);
      TerminalEmulator once(size.rows, size.columns);
      once.Apply(fresh.Frame(screen, size));
      SCOPED_TRACE("frame " + std::to_string(frame));
      ExpectSameTerminal(terminal, once, size);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// Besides the screen's own size, one case has the least room that is accepted and one has rows and
// columns to spare.
INSTANTIATE_TEST_SUITE_P(
    DepthsAndSizes, TerminalRendererProperty,
    ::testing::Values(RendererCase{ColourDepth::kTrueColour, {kScreenRows, kScreenColumns}},
                      RendererCase{ColourDepth::kXterm256, {kScreenRows, kScreenColumns}},
                      RendererCase{ColourDepth::kStandard16, {kScreenRows, kScreenColumns}},
                      RendererCase{ColourDepth::kXterm256,
                                   {kSmallestTerminalRows, kSmallestTerminalColumns}},
                      RendererCase{ColourDepth::kTrueColour, {30, 100}}));

}  // namespace
}  // namespace veltro::platform
