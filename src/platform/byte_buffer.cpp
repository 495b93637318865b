/*
 * Owns one block from AllocateBlock, with the size in use kept apart from the capacity. Moving
 * hands the block over and leaves the source empty, so each block is freed once, and by its full
 * capacity even after a shrink.
 */
#include "platform/byte_buffer.h"

#include <cstring>
#include <utility>

#include "platform/memory_blocks.h"

namespace veltro::platform {

ByteBuffer::ByteBuffer(size_t size)
    : bytes_(size == 0 ? nullptr : static_cast<char*>(AllocateBlock(size))),
      size_(size),
      capacity_(size) {}

ByteBuffer::ByteBuffer(std::string_view bytes) : ByteBuffer(bytes.size()) {
  if (!bytes.empty()) std::memcpy(bytes_, bytes.data(), bytes.size());
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

ByteBuffer::~ByteBuffer() {
  Release();
}

void ByteBuffer::resize(size_t size) {
  if (size > capacity_) {
    ByteBuffer larger(size);
    // An empty buffer may have no block, and memcpy must not be given a null pointer.
    if (size_ > 0) std::memcpy(larger.bytes_, bytes_, size_);
    *this = std::move(larger);
  }
  size_ = size;
}

void ByteBuffer::Release() noexcept {
  if (bytes_ != nullptr) FreeBlock(bytes_, capacity_);
  bytes_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

}  // namespace veltro::platform
