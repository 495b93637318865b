/*
 * Checks ByteBuffer and the BlockAllocator with small and large sizes: growing, shrinking, moving,
 * alignment and stored values. The large size matters because such blocks may be obtained in
 * another way than small ones.
 */
#include "platform/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory_blocks.h"

namespace veltro::platform {
namespace {

// Beyond the size from which a host may map blocks of its own.
constexpr size_t kLarge = size_t{9} << 20;

TEST(ByteBufferTest, GrowsKeepingItsBytesAndShrinksInItsBlock) {
  ByteBuffer buffer(std::string_view("abc"));
  buffer.resize(kLarge);
  EXPECT_EQ(buffer.view().substr(0, 3), "abc");
  buffer.data()[kLarge - 1] = 'z';
  const char* block = buffer.data();
  buffer.resize(2);
  EXPECT_EQ(buffer, "ab");
  // Shrinking only lowers the size: the block stays, so growing back needs no move, and the 'z'
  // written at the last byte is still there. A resize within the block therefore does not clear
  // the bytes it uncovers.
  EXPECT_EQ(buffer.data(), block);
  buffer.resize(kLarge);
  EXPECT_EQ(buffer.data(), block);
  EXPECT_EQ(buffer.data()[kLarge - 1], 'z');
}

TEST(ByteBufferTest, AMoveTakesTheBytesAndLeavesNone) {
  ByteBuffer source(kLarge);
  source.data()[0] = 'a';
  ByteBuffer taken(std::move(source));
  EXPECT_TRUE(source.empty());
  EXPECT_EQ(taken.size(), kLarge);
  ByteBuffer assigned(std::string_view("old"));
  assigned = std::move(taken);
  EXPECT_EQ(assigned.data()[0], 'a');
  EXPECT_TRUE(taken.empty());
}

TEST(MemoryBlocksTest, SmallAndLargeBlocksHoldWhatIsStoredInThem) {
  // The second count is 9437184 / 8 + 5 = 1179653 numbers, just over kLarge bytes.
  for (const size_t count : {size_t{3}, kLarge / sizeof(uint64_t) + 5}) {
    std::vector<uint64_t, BlockAllocator<uint64_t>> numbers(count);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(numbers.data()) % alignof(std::max_align_t), 0u);
    std::iota(numbers.begin(), numbers.end(), uint64_t{1});
    numbers.push_back(0);  // moves them to a larger block
    EXPECT_EQ(numbers[count - 1], count);
    // The 0 pushed last adds nothing, so the sum is that of 1 to count, 6 for a count of 3.
    EXPECT_EQ(std::accumulate(numbers.begin(), numbers.end(), uint64_t{0}),
              uint64_t{count} * (count + 1) / 2);
  }
}

}  // namespace
}  // namespace veltro::platform
