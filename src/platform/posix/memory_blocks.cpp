#include "platform/memory_blocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace veltro::platform {
namespace {

// The size of a huge page on the hosts that have them (x86-64 and arm64 Linux), and the least
// block that is mapped by itself: a smaller one could hold no huge page, and operator new packs
// it better.
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kMappedBlockFrom = kHugePage;

size_t WholePages(size_t bytes) {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

// A mapping of `bytes` that begins on a huge page, so that each whole huge page of it can be
// backed by one. The tail behind the last whole huge page takes small pages, and costs nothing
// more than it holds.
void* MapAlignedBlock(size_t bytes) {
  const size_t length = WholePages(bytes);
  void* mapped =
      mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const uintptr_t end = start + length + kHugePage;
  if (end > aligned + length)
    munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
  void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  // Only advice: a host without huge pages maps small ones.
  madvise(block, length, MADV_HUGEPAGE);
#endif
  return block;
}

}  // namespace

void* AllocateBlock(size_t bytes) {
  if (bytes < kMappedBlockFrom) return ::operator new(bytes);
  return MapAlignedBlock(bytes);
}

void FreeBlock(void* block, size_t bytes) noexcept {
  if (block == nullptr) return;
  if (bytes < kMappedBlockFrom) {
    ::operator delete(block);
    return;
  }
  munmap(block, WholePages(bytes));
}

}  // namespace veltro::platform
