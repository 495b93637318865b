// Feeds arbitrary terminal bytes to the key decoder, in pieces whose sizes the input chooses,
// with a timeout after some of them. Every key must be a well-formed key, and every byte fed
// must be taken: nothing is left behind once the decoder is flushed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/posix/key_decoder.h"

namespace {

using veltro::Key;

void CheckKey(const Key& key) {
  const bool ordinary = key.size() == 1;
  const bool extended = key.size() == 2 && key.front() == '\0';
  if (!ordinary && !extended) std::abort();
}

void DrainKeys(veltro::platform::KeyDecoder& decoder) {
  while (auto key = decoder.Next()) CheckKey(*key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veltro::platform::KeyDecoder decoder;
  size_t position = 0;
  while (position < size) {
    // The first byte of each piece tells its length and whether the timeout follows it.
    const uint8_t control = data[position++];
    const size_t length = std::min<size_t>(control & 0x0F, size - position);
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + position), length));
    position += length;
    DrainKeys(decoder);
    if ((control & 0x80) != 0 && decoder.HasPending()) CheckKey(decoder.Flush());
  }
  while (decoder.HasPending()) {
    CheckKey(decoder.Flush());
    DrainKeys(decoder);
  }
  return 0;
}
