#include "platform/posix/terminal_renderer.h"

#include <algorithm>

#include "platform/cp437.h"

namespace veltro::platform {
namespace {

constexpr std::string_view kClearScreen = "\x1b[0m\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr int kBlinkingForeground = 16;
constexpr int kForegroundAttributes = 15;
constexpr int kBackgroundAttributes = 7;

// SGR colour parameters.
constexpr int kStandardForeground = 30;
constexpr int kBrightForeground = 90;
constexpr int kStandardBackground = 40;
constexpr int kBrightBackground = 100;
constexpr int kFirstBrightColour = 8;
constexpr std::string_view kRgbForeground = "38;2;";
constexpr std::string_view kRgbBackground = "48;2;";
constexpr std::string_view kIndexedForeground = "38;5;";
constexpr std::string_view kIndexedBackground = "48;5;";

void AppendCursorPosition(std::string& out, int row, int column) {
  out += "\x1b[";
  out += std::to_string(row);
  out += ';';
  out += std::to_string(column);
  out += 'H';
}

}  // namespace

TerminalRenderer::TerminalRenderer(ColourDepth depth)
    : depth_(depth), terminalColours_(TerminalColoursFor(depth)) {}

void TerminalRenderer::Invalidate() {
  shown_.fill(std::nullopt);
  attributes_.reset();
  terminalCursor_.reset();
  cursorShown_.reset();
  cleared_ = false;
  showingNotice_ = false;
}

std::string TerminalRenderer::Frame(const TextScreen& screen, TerminalSize size) {
  if (size_ != size) Invalidate();
  size_ = size;
  if (size.rows < kSmallestTerminalRows || size.columns < kSmallestTerminalColumns) {
    return TooSmallFrame();
  }
  if (showingNotice_) Invalidate();

  std::string out;
  if (!cleared_) {
    out += kClearScreen;
    attributes_.reset();
    cleared_ = true;
  }
  const std::string cells = ChangedCells(screen, size);
  if (!cells.empty() && cursorShown_ != false) {
    out += kHideCursor;
    cursorShown_ = false;
  }
  out += cells;
  out += CursorChange(screen.cursor(), size);
  return out;
}

std::string TerminalRenderer::TooSmallFrame() {
  if (showingNotice_) return {};
  Invalidate();
  showingNotice_ = true;
  std::string out(kClearScreen);
  AppendCursorPosition(out, 1, 1);
  out += kTerminalTooSmallNotice;
  out += kHideCursor;
  return out;
}

TerminalRenderer::ShownCell TerminalRenderer::Resolve(const TextScreen& screen,
                                                      const Cell& cell) const {
  const int foreground = cell.colours.foreground;
  return {cell.code,
          {terminalColours_[screen.palette(foreground & kForegroundAttributes)],
           terminalColours_[screen.palette(cell.colours.background & kBackgroundAttributes)],
           (foreground & kBlinkingForeground) != 0}};
}

std::string TerminalRenderer::ChangedCells(const TextScreen& screen, TerminalSize size) {
  std::string out;
  const int rows = std::min(kScreenRows, size.rows);
  const int columns = std::min(kScreenColumns, size.columns);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const ShownCell wanted = Resolve(screen, screen.cell(row, column));
      auto& shown = shown_[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))];
      if (shown == wanted) continue;
      if (terminalCursor_ != Position{row, column}) AppendCursorPosition(out, row, column);
      if (attributes_ != wanted.attributes) {
        AppendAttributes(out, wanted.attributes);
        attributes_ = wanted.attributes;
      }
      AppendUtf8(out, Cp437ToUnicode(wanted.code));
      shown = wanted;
      // At the terminal's last column the cursor stays put or waits to wrap, so its position
      // is not known for sure.
      terminalCursor_ =
          column < size.columns ? std::optional(Position{row, column + 1}) : std::nullopt;
    }
  }
  return out;
}

std::string TerminalRenderer::CursorChange(const Cursor& cursor, TerminalSize size) {
  std::string out;
  if (!cursor.visible) {
    if (cursorShown_ != false) out += kHideCursor;
    cursorShown_ = false;
    return out;
  }
  const Position wanted{std::min(cursor.row, size.rows), std::min(cursor.column, size.columns)};
  if (terminalCursor_ != wanted) AppendCursorPosition(out, wanted.row, wanted.column);
  terminalCursor_ = wanted;
  if (cursorShown_ != true) out += kShowCursor;
  cursorShown_ = true;
  return out;
}

void TerminalRenderer::AppendAttributes(std::string& out, const Attributes& attributes) const {
  out += "\x1b[0";
  if (attributes.blinking) out += ";5";
  if (depth_ == ColourDepth::kMonochrome) {
    const MonochromeStyle style = MonochromeStyleFor(RgbFromPacked(attributes.foreground),
                                                     RgbFromPacked(attributes.background));
    if (style.reverse) out += ";7";
    if (style.bold) out += ";1";
  } else {
    out += ';';
    AppendColour(out, attributes.foreground, false);
    out += ';';
    AppendColour(out, attributes.background, true);
  }
  out += 'm';
}

void TerminalRenderer::AppendColour(std::string& out, int colour, bool background) const {
  switch (depth_) {
    case ColourDepth::kTrueColour:
      out += background ? kRgbBackground : kRgbForeground;
      out += std::to_string((colour >> 16) & 0xFF) + ';' + std::to_string((colour >> 8) & 0xFF) +
             ';' + std::to_string(colour & 0xFF);
      break;
    case ColourDepth::kXterm256:
      out += background ? kIndexedBackground : kIndexedForeground;
      out += std::to_string(colour);
      break;
    case ColourDepth::kMonochrome:  // shown by reverse video and bold instead
      break;
    case ColourDepth::kStandard16: {
      const bool bright = colour >= kFirstBrightColour;
      const int base = background ? (bright ? kBrightBackground : kStandardBackground)
                                  : (bright ? kBrightForeground : kStandardForeground);
      out += std::to_string(base + colour - (bright ? kFirstBrightColour : 0));
      break;
    }
  }
}

}  // namespace veltro::platform
