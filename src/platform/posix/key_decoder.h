#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace veltro::platform {

// The key of input the program has no use for (an unknown escape sequence, Alt with a key, a
// character the PC character set lacks): an extended key with scan code 0, which every part of
// the program ignores.
inline const Key kIgnoredKey = ExtendedKey(0);

// How long a lone ESC, or the beginning of a longer sequence, waits for the rest of it.
inline constexpr int kSequenceTimeoutMilliseconds = 40;

struct DecodedKey {
  Key key;
  size_t length = 0;  // the bytes it took
};

// The first key of the terminal's bytes; empty when they hold only the beginning of one (a
// lone ESC, a cut-off escape sequence or UTF-8 character), which more bytes may complete.
std::optional<DecodedKey> DecodeKey(std::string_view bytes);

// The key of bytes that DecodeKey found to be only a beginning, when nothing more follows: a
// lone ESC is ESC, anything else is ignored.
Key DecodeCutOff(std::string_view bytes);

// Turns the terminal's byte stream, in pieces as they arrive, into keys.
class KeyDecoder {
 public:
  void Feed(std::string_view bytes) { pending_ += bytes; }
  // The next whole key of the bytes fed so far.
  std::optional<Key> Next();
  // True when bytes are held back that do not make a whole key yet.
  bool HasPending() const { return !pending_.empty(); }
  // The key of the held-back bytes, taken as complete: for when nothing followed them within
  // the timeout.
  Key Flush();

 private:
  std::string pending_;
};

}  // namespace veltro::platform
