#pragma once

#include <windows.h>

#include <optional>
#include <vector>

namespace veltro::platform {

// What a console screen buffer showed when the program took the console over: the cells of its
// visible window, or of the whole buffer when that is small, and its cursor. Wine does not
// repaint a screen buffer that is made active again, so the program writes what it found back
// itself when it gives the console back; on Windows that writes the same cells again.
struct ConsoleSnapshot {
  SMALL_RECT region{};           // the cells kept, in buffer coordinates, both edges included
  std::vector<CHAR_INFO> cells;  // row by row
  COORD cursor{};
  CONSOLE_CURSOR_INFO cursorInfo{};
};

// A buffer of at most this many cells is kept whole (80 x 300, an old default, is); of a larger
// one (120 x 9001, today's default) only the window.
inline constexpr int kWholeBufferCells = 1 << 16;

// The cells to keep of a buffer: all of them when it is small, else its visible window.
SMALL_RECT SnapshotRegion(const CONSOLE_SCREEN_BUFFER_INFO& info);

// The buffer's cells and cursor; nothing when the buffer cannot be read.
std::optional<ConsoleSnapshot> TakeSnapshot(HANDLE buffer);

// Writes the kept cells back where they were and the cursor where it was.
void PutBack(HANDLE buffer, const ConsoleSnapshot& snapshot);

}  // namespace veltro::platform
