#pragma once

#include <cstdint>

namespace veltro::platform {

// The colours and style a terminal shows a cell in.
struct TerminalAttributes {
  int foreground = 0;  // a colour of the terminal (see TerminalColoursFor), below 2^24
  int background = 0;
  bool blinking = false;
  friend bool operator==(const TerminalAttributes&, const TerminalAttributes&) = default;
};

// A cell as the terminal shows it, or no cell known: its character and attributes packed into
// one word, so that the renderer compares and copies cells in one step each.
class ShownCell {
 public:
  // No cell known.
  ShownCell() = default;
  ShownCell(unsigned char code, const TerminalAttributes& attributes)
      : bits_(code | AttributeBits(attributes)) {}

  bool known() const { return bits_ != kUnknown; }
  unsigned char code() const { return static_cast<unsigned char>(bits_ & kCodeMask); }
  TerminalAttributes attributes() const {
    return {static_cast<int>((bits_ >> kForegroundShift) & kColourMask),
            static_cast<int>((bits_ >> kBackgroundShift) & kColourMask),
            ((bits_ >> kBlinkingShift) & 1) != 0};
  }
  // The same attributes with another character.
  ShownCell WithCode(unsigned char code) const { return ShownCell((bits_ & ~kCodeMask) | code); }
  friend bool operator==(ShownCell, ShownCell) = default;

 private:
  static constexpr int kForegroundShift = 8;
  static constexpr int kBackgroundShift = 32;
  static constexpr int kBlinkingShift = 56;
  static constexpr std::uint64_t kCodeMask = 0xFF;
  static constexpr std::uint64_t kColourMask = 0xFFFFFF;
  // No packed cell has the top bit.
  static constexpr std::uint64_t kUnknown = ~std::uint64_t{0};

  explicit ShownCell(std::uint64_t bits) : bits_(bits) {}
  static std::uint64_t AttributeBits(const TerminalAttributes& attributes) {
    return (static_cast<std::uint64_t>(attributes.foreground) & kColourMask) << kForegroundShift |
           (static_cast<std::uint64_t>(attributes.background) & kColourMask) << kBackgroundShift |
           static_cast<std::uint64_t>(attributes.blinking) << kBlinkingShift;
  }

  std::uint64_t bits_ = kUnknown;
};

}  // namespace veltro::platform
