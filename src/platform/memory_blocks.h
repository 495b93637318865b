#pragma once

#include <cstddef>
#include <limits>
#include <new>

namespace veltro::platform {

// Blocks of memory for what grows with a menu: its file's bytes and its arrays of items. The
// host backs a large block with huge pages where it can; a process fills such a block and gives
// it back many times faster than one of small pages, which is what lets a menu of a million
// items load quickly and end at once. Smaller blocks come from operator new.
//
// A block is aligned for any type. Throws std::bad_alloc when no memory is left.
void* AllocateBlock(size_t bytes);
// Gives back a block; `bytes` is the size it was allocated with.
void FreeBlock(void* block, size_t bytes) noexcept;

// An allocator for standard containers that takes its memory from AllocateBlock.
template <typename T>
struct BlockAllocator {
  using value_type = T;

  BlockAllocator() = default;
  template <typename Other>
  BlockAllocator(const BlockAllocator<Other>&) noexcept {}

  T* allocate(size_t count) {
    if (count > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateBlock(count * sizeof(T)));
  }
  void deallocate(T* block, size_t count) noexcept { FreeBlock(block, count * sizeof(T)); }

  friend bool operator==(const BlockAllocator&, const BlockAllocator&) { return true; }
};

}  // namespace veltro::platform
