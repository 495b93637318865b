// Feeds arbitrary terminal bytes to the key decoder, in pieces whose sizes the input chooses,
// with a timeout after some of them. No ordinary key may be character 0, which the keyboard
// sends only before an extended key's scan code; every mouse event of use must have a position,
// and every byte fed must be taken: nothing is left behind once the decoder is flushed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "platform/posix/key_decoder.h"

namespace {

using veltro::Key;
using veltro::platform::MouseAction;
using veltro::platform::MouseEvent;

void CheckInput(const veltro::platform::Input& input) {
  if (const Key* key = std::get_if<Key>(&input)) {
    if (!key->extended && key->code == 0) std::abort();
  } else {
    const auto& mouse = std::get<MouseEvent>(input);
    if (mouse.action != MouseAction::kOther && (mouse.row < 1 || mouse.column < 1)) std::abort();
  }
}

void DrainInputs(veltro::platform::KeyDecoder& decoder) {
  while (auto input = decoder.Next()) CheckInput(*input);
  while (decoder.NextReport()) {
  }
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
    DrainInputs(decoder);
    if ((control & 0x80) != 0) decoder.Flush();
    DrainInputs(decoder);
  }
  decoder.Flush();
  DrainInputs(decoder);
  if (decoder.HasPending()) std::abort();
  return 0;
}
