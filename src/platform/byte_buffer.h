#pragma once

#include <cstddef>
#include <string_view>

namespace veltro::platform {

// Bytes in one block of memory (see memory_blocks.h), such as the whole content of a file. New
// bytes are not initialised, so that a file can be read straight into them.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  // `size` bytes, not initialised.
  explicit ByteBuffer(size_t size);
  explicit ByteBuffer(std::string_view bytes);
  ByteBuffer(ByteBuffer&& other) noexcept;
  ByteBuffer& operator=(ByteBuffer&& other) noexcept;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;
  ~ByteBuffer();

  char* data() { return bytes_; }
  const char* data() const { return bytes_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Keeps the first `size` bytes; bytes added behind them are not initialised. A buffer that
  // shrinks keeps its block.
  void resize(size_t size);

  std::string_view view() const { return {bytes_, size_}; }
  operator std::string_view() const { return view(); }
  friend bool operator==(const ByteBuffer& buffer, std::string_view bytes) {
    return buffer.view() == bytes;
  }

 private:
  void Release() noexcept;

  char* bytes_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace veltro::platform
