// How long the terminal renderer takes for a whole screen drawn anew, for the frame after one
// key moved the highlight bar, and for a palette change that repaints the Instructions panel.
// Between frames the screen's marks of the rows written are cleared, as the terminal platform
// does.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/posix/terminal_renderer.h"
#include "platform/text_screen.h"

namespace {

using veltro::platform::ColourDepth;
using veltro::platform::TerminalRenderer;
using veltro::platform::TextScreen;

// A screen of boxes and text in several colour pairs, like the menu's own.
TextScreen MenuLikeScreen() {
  TextScreen screen;
  screen.SetColours({7, 1});
  screen.Clear();
  for (int row = 1; row <= 24; ++row) {
    screen.SetColours({0, 7});
    screen.Locate(row, 2, false);
    screen.Write(std::string(42, '\xCD'));
    screen.SetColours({1, 6});
    screen.Locate(row, 48, false);
    screen.Write("Use the arrow keys to move the bar");
  }
  return screen;
}

void BM_FullFrame(benchmark::State& state) {
  const TextScreen screen = MenuLikeScreen();
  TerminalRenderer renderer(static_cast<ColourDepth>(state.range(0)));
  for (auto _ : state) {
    renderer.Invalidate();
    benchmark::DoNotOptimize(renderer.Frame(screen, {25, 80}));
  }
}
BENCHMARK(BM_FullFrame)->DenseRange(0, 2);

void BM_HighlightMove(benchmark::State& state) {
  TextScreen screen = MenuLikeScreen();
  TerminalRenderer renderer(ColourDepth::kTrueColour);
  renderer.Frame(screen, {25, 80});
  screen.ClearDirtyRows();
  int row = 2;
  for (auto _ : state) {
    screen.SetColours({0, 7});
    screen.Locate(row, 3, false);
    screen.Write(std::string(40, 'a'));
    row = row == 16 ? 2 : row + 1;
    screen.SetColours({15, 5});
    screen.Locate(row, 3, false);
    screen.Write(std::string(40, 'a'));
    benchmark::DoNotOptimize(renderer.Frame(screen, {25, 80}));
    screen.ClearDirtyRows();
  }
}
BENCHMARK(BM_HighlightMove);

void BM_PaletteChange(benchmark::State& state) {
  TextScreen screen = MenuLikeScreen();
  TerminalRenderer renderer(ColourDepth::kTrueColour);
  renderer.Frame(screen, {25, 80});
  screen.ClearDirtyRows();
  bool pink = false;
  for (auto _ : state) {
    screen.SetPalette(6, pink ? 37 : 7);
    pink = !pink;
    benchmark::DoNotOptimize(renderer.Frame(screen, {25, 80}));
    screen.ClearDirtyRows();
  }
}
BENCHMARK(BM_PaletteChange);

}  // namespace
