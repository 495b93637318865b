/*
 * Checks which part of a console buffer a snapshot keeps, and that a buffer comes back cell for
 * cell. The region cases hand SnapshotRegion plain numbers and need no console. The round trip
 * fills a real buffer, takes a snapshot, wipes the buffer and calls PutBack, in that order; it is
 * skipped where there is no usable console.
 */
#include "platform/windows/console_snapshot.h"

#include <gtest/gtest.h>

#include "platform/host_platform.h"

namespace veltro::platform {
namespace {

// Filled by position as size, window, kept. A SMALL_RECT counts from 0 and includes its last cell,
// so a whole buffer of 80 by 25 is {0, 0, 79, 24}.
struct RegionCase {
  COORD size;
  SMALL_RECT window;
  SMALL_RECT kept;
};

class SnapshotRegions : public ::testing::TestWithParam<RegionCase> {};

TEST_P(SnapshotRegions, AreTheWholeBufferWhenItIsSmallElseTheWindow) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  info.dwSize = GetParam().size;
  info.srWindow = GetParam().window;
  const SMALL_RECT kept = SnapshotRegion(info);
  const SMALL_RECT expected = GetParam().kept;
  EXPECT_EQ(kept.Left, expected.Left);
  EXPECT_EQ(kept.Top, expected.Top);
  EXPECT_EQ(kept.Right, expected.Right);
  EXPECT_EQ(kept.Bottom, expected.Bottom);
}

// 256 by 256 is 65,536 cells and is still kept whole, whereas 257 by 256, or 65,792 cells, falls
// back to the window.
INSTANTIATE_TEST_SUITE_P(
    Buffers, SnapshotRegions,
    ::testing::Values(RegionCase{{80, 25}, {0, 0, 79, 24}, {0, 0, 79, 24}},
                      RegionCase{{80, 300}, {0, 270, 79, 299}, {0, 0, 79, 299}},
                      RegionCase{{256, 256}, {0, 0, 79, 24}, {0, 0, 255, 255}},
                      RegionCase{{257, 256}, {10, 5, 89, 29}, {10, 5, 89, 29}},
                      RegionCase{{120, 9001}, {0, 100, 119, 129}, {0, 100, 119, 129}}));

// A buffer larger than one call of the console may take: its cells go back where they were.
TEST(ConsoleSnapshot, PutsEveryCellOfALargeBufferBackWhereItWas) {
  if (HostConsoleProblem()) GTEST_SKIP() << "no console";
  const HANDLE buffer =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  ASSERT_NE(buffer, INVALID_HANDLE_VALUE);
  constexpr SHORT kWidth = 200;
  constexpr SHORT kHeight = 150;
  ASSERT_TRUE(SetConsoleScreenBufferSize(buffer, COORD{kWidth, kHeight}));
  const auto cellAt = [](int row, int column) {
    CHAR_INFO cell{};
    // Row 1 starts at 'H', 7 letters on from row 0. Letters repeat every 26 rows, but the
    // attributes then differ by 26, so a row put back in the wrong place is noticed.
    cell.Char.UnicodeChar = static_cast<WCHAR>(L'A' + (row * 7 + column) % 26);
    cell.Attributes = static_cast<WORD>((row + column) % 256);
    return cell;
  };
  std::vector<CHAR_INFO> pattern;
  for (int row = 0; row < kHeight; ++row) {
    for (int column = 0; column < kWidth; ++column) pattern.push_back(cellAt(row, column));
  }
  for (SHORT row = 0; row < kHeight; ++row) {
    // WriteConsoleOutputW stores the rectangle it really wrote back in line, so each pass builds
    // it afresh.
    SMALL_RECT line{0, row, kWidth - 1, row};
    ASSERT_TRUE(WriteConsoleOutputW(buffer, &pattern[static_cast<size_t>(row * kWidth)],
                                    COORD{kWidth, 1}, COORD{0, 0}, &line));
  }
  SetConsoleCursorPosition(buffer, COORD{33, 140});

  const auto snapshot = TakeSnapshot(buffer);
  ASSERT_TRUE(snapshot);
  DWORD written = 0;
  // The pattern holds only letters, so blanks everywhere make a PutBack that wrote nothing fail at
  // the first cell.
  FillConsoleOutputCharacterW(buffer, L' ', kWidth * kHeight, COORD{0, 0}, &written);
  FillConsoleOutputAttribute(buffer, 0x07, kWidth * kHeight, COORD{0, 0}, &written);
  SetConsoleCursorPosition(buffer, COORD{0, 0});
  PutBack(buffer, *snapshot);

  for (SHORT row = 0; row < kHeight; ++row) {
    std::vector<CHAR_INFO> line(kWidth);
    SMALL_RECT region{0, row, kWidth - 1, row};
    ASSERT_TRUE(ReadConsoleOutputW(buffer, line.data(), COORD{kWidth, 1}, COORD{0, 0}, &region));
    for (SHORT column = 0; column < kWidth; ++column) {
      const CHAR_INFO expected = cellAt(row, column);
      ASSERT_EQ(line[column].Char.UnicodeChar, expected.Char.UnicodeChar) << row << "," << column;
      ASSERT_EQ(line[column].Attributes, expected.Attributes) << row << "," << column;
    }
  }
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(buffer, &info));
  EXPECT_EQ(info.dwCursorPosition.X, 33);
  EXPECT_EQ(info.dwCursorPosition.Y, 140);
  CloseHandle(buffer);
}

}  // namespace
}  // namespace veltro::platform
