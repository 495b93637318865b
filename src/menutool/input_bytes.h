#pragma once

#include <istream>
#include <string_view>

#include "platform/byte_buffer.h"

namespace veltro::menutool {

// The whole of a file or of a stream, held once. A stream, whose size is not known before it
// ends, is read into a block that the C library grows in place where it can (a large block is
// mapped anew rather than copied), so that it never needs two copies of what was read.
// Throws std::bad_alloc when the bytes do not fit in memory.
class InputBytes {
 public:
  explicit InputBytes(platform::ByteBuffer file);
  explicit InputBytes(std::istream& stream);
  ~InputBytes();
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;

  std::string_view view() const;

 private:
  platform::ByteBuffer file_;
  char* streamBytes_ = nullptr;
  size_t streamSize_ = 0;
};

}  // namespace veltro::menutool
