#include "menutool/input_bytes.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace veltro::menutool {
namespace {

constexpr size_t kFirstBlock = size_t{1} << 16;

}  // namespace

InputBytes::InputBytes(platform::ByteBuffer file) : file_(std::move(file)) {}

InputBytes::InputBytes(std::istream& stream) {
  size_t capacity = 0;
  for (;;) {
    if (streamSize_ == capacity) {
      const size_t larger = capacity == 0 ? kFirstBlock : capacity * 2;
      void* grown = std::realloc(streamBytes_, larger);
      if (grown == nullptr) {
        std::free(streamBytes_);
        throw std::bad_alloc();
      }
      streamBytes_ = static_cast<char*>(grown);
      capacity = larger;
    }
    stream.read(streamBytes_ + streamSize_, static_cast<std::streamsize>(capacity - streamSize_));
    const auto got = static_cast<size_t>(stream.gcount());
    streamSize_ += got;
    if (got == 0 || !stream) break;
  }
}

InputBytes::~InputBytes() {
  std::free(streamBytes_);
}

std::string_view InputBytes::view() const {
  return streamBytes_ != nullptr ? std::string_view(streamBytes_, streamSize_) : file_.view();
}

}  // namespace veltro::menutool
