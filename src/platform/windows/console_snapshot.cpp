/*
 * Copies a console screen buffer's cells and cursor into memory and writes them back later.
 * TakeSnapshot picks the region, sizes the cell array for it and fills it band by band; PutBack
 * walks the same region in the same bands, so each band is written from the cells it was read
 * into.
 */
#include "platform/windows/console_snapshot.h"

#include <algorithm>

namespace veltro::platform {
namespace {

// ReadConsoleOutputW and WriteConsoleOutputW may refuse an array of 64 KB or more: the cells go
// in bands of rows under that.
constexpr int kCellsPerCall = 8000;

// Calls `transfer(band)` for bands of whole rows that together make up the region.
template <typename Transfer>
bool InBands(const SMALL_RECT& region, Transfer transfer) {
  const int width = region.Right - region.Left + 1;
  // An 80-column region goes in bands of 100 rows; a row wider than kCellsPerCall still gets a
  // band of its own, so the loop advances.
  const int rowsPerBand = std::max(1, kCellsPerCall / width);
  for (int top = region.Top; top <= region.Bottom; top += rowsPerBand) {
    const SMALL_RECT band{region.Left, static_cast<SHORT>(top), region.Right,
                          static_cast<SHORT>(std::min<int>(top + rowsPerBand - 1, region.Bottom))};
    if (!transfer(band, static_cast<size_t>((top - region.Top) * width))) return false;
  }
  return true;
}

COORD SizeOf(const SMALL_RECT& band) {
  return COORD{static_cast<SHORT>(band.Right - band.Left + 1),
               static_cast<SHORT>(band.Bottom - band.Top + 1)};
}

}  // namespace

SMALL_RECT SnapshotRegion(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  const long cells = static_cast<long>(info.dwSize.X) * info.dwSize.Y;
  if (cells <= kWholeBufferCells) {
    return SMALL_RECT{0, 0, static_cast<SHORT>(info.dwSize.X - 1),
                      static_cast<SHORT>(info.dwSize.Y - 1)};
  }
  return info.srWindow;
}

std::optional<ConsoleSnapshot> TakeSnapshot(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer, &info)) return std::nullopt;
  ConsoleSnapshot snapshot;
  snapshot.region = SnapshotRegion(info);
  const COORD size = SizeOf(snapshot.region);
  // InBands divides by the width, so an empty region has to be turned away first.
  if (size.X <= 0 || size.Y <= 0) return std::nullopt;
  snapshot.cells.resize(static_cast<size_t>(size.X) * static_cast<size_t>(size.Y));
  // The band is a copy because the call overwrites it with the rectangle it really read.
  const bool read = InBands(snapshot.region, [&](SMALL_RECT band, size_t first) {
    return ReadConsoleOutputW(buffer, &snapshot.cells[first], SizeOf(band), COORD{0, 0}, &band) !=
           0;
  });
  if (!read) return std::nullopt;
  snapshot.cursor = info.dwCursorPosition;
  if (!GetConsoleCursorInfo(buffer, &snapshot.cursorInfo)) return std::nullopt;
  return snapshot;
}

void PutBack(HANDLE buffer, const ConsoleSnapshot& snapshot) {
  // A refused band ends the writing, yet the cursor is still placed; its size and visibility are
  // not set here.
  InBands(snapshot.region, [&](SMALL_RECT band, size_t first) {
    return WriteConsoleOutputW(buffer, &snapshot.cells[first], SizeOf(band), COORD{0, 0}, &band) !=
           0;
  });
  SetConsoleCursorPosition(buffer, snapshot.cursor);
}

}  // namespace veltro::platform
