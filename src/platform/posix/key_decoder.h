#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/keys.h"
#include "platform/mouse.h"

namespace veltro::platform {

// The key of input the program has no use for (an unknown escape sequence, Alt with a special key,
// a character the PC character set lacks): an extended key with scan code 0, which every part of
// the program ignores.
inline constexpr Key kIgnoredKey = ExtendedKey(0);

// How long a lone ESC, or the beginning of a longer sequence, waits for the rest of it.
inline constexpr int kSequenceTimeoutMilliseconds = 40;

// The terminal's answer to a query: a private report CSI ? parameters intermediates final,
// such as the answer to a mode request (CSI ? 2026 ; 2 $ y) or the device attributes
// (CSI ? 62 ; 22 c). It is never a key.
struct TerminalReport {
  std::string parameters;  // after the '?'
  std::string intermediates;
  char final = 0;
  friend bool operator==(const TerminalReport&, const TerminalReport&) = default;
};

// What the terminal's bytes hold: a key, a mouse report or an answer to a query.
using TerminalInput = std::variant<Key, MouseEvent, TerminalReport>;

struct DecodedInput {
  TerminalInput input;
  size_t length = 0;  // the bytes it took
};

// The first input of the terminal's bytes; empty when they hold only the beginning of one (a
// lone ESC, a cut-off escape sequence, mouse report or UTF-8 character), which more bytes may
// complete. Mouse reports (SGR, CSI < b ; x ; y M or m, and the older X10 form, CSI M and three
// bytes) are mouse events; a garbled one is a mouse event of no use, never a key.
std::optional<DecodedInput> DecodeInput(std::string_view bytes);

// The input of bytes that DecodeInput found to be only a beginning, when nothing more follows:
// a lone ESC is ESC, the beginning of a mouse report a mouse event of no use, that of a report
// of the terminal a report of no use, anything else an ignored key.
TerminalInput DecodeCutOff(std::string_view bytes);

// Turns the terminal's byte stream, in pieces as they arrive, into keys and mouse events, and
// sets the terminal's answers to queries aside.
class KeyDecoder {
 public:
  // Decodes every whole input of the bytes fed so far.
  void Feed(std::string_view bytes);
  // The next key or mouse event.
  std::optional<Input> Next();
  // The next answer to a query.
  std::optional<TerminalReport> NextReport();
  // True when bytes are held back that do not make a whole input yet.
  bool HasPending() const { return !pending_.empty(); }
  // Takes the held-back bytes as complete, for when nothing followed them within the timeout:
  // their input comes next.
  void Flush();

 private:
  void Route(TerminalInput input);

  std::string pending_;
  std::deque<Input> inputs_;
  std::deque<TerminalReport> reports_;
};

}  // namespace veltro::platform
