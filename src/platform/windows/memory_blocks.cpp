#include "platform/memory_blocks.h"

namespace veltro::platform {

// Large pages on Windows need a privilege that users do not hold, so every block comes from
// operator new.
void* AllocateBlock(size_t bytes) {
  return ::operator new(bytes);
}

void FreeBlock(void* block, size_t) noexcept {
  ::operator delete(block);
}

}  // namespace veltro::platform
