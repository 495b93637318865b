/*
 * Draws a double-line frame with a blank inside on the text screen, and a caption over it when the
 * layout has one. Each row is written as one string, so what stood inside the box is overwritten.
 * DrawBox keeps the colours already set, while DrawLaidOutBox sets the layout's first, for frame
 * and caption alike.
 */
#include "screen/draw_box.h"

#include <string>
#include <string_view>

namespace veltro::screen {
namespace {

// The double-line characters of the PC character set.
constexpr char kTopLeft = static_cast<char>(201);
constexpr char kTopRight = static_cast<char>(187);
constexpr char kBottomLeft = static_cast<char>(200);
constexpr char kBottomRight = static_cast<char>(188);
constexpr char kHorizontal = static_cast<char>(205);
constexpr char kVertical = static_cast<char>(186);

std::string BoxRow(char first, char fill, char last, int innerWidth) {
  std::string row(1, first);
  row.append(static_cast<size_t>(innerWidth), fill);
  row += last;
  return row;
}

}  // namespace

void DrawBox(platform::TextScreen& screen, int top, int left, int bottom, int right) {
  // The columns between the sides: left 10 and right 20 give 9. right must be greater than left,
  // since a negative count would become a huge size_t.
  const int innerWidth = right - left - 1;
  screen.Locate(top, left, false);
  screen.Write(BoxRow(kTopLeft, kHorizontal, kTopRight, innerWidth));
  screen.Locate(bottom, left, false);
  screen.Write(BoxRow(kBottomLeft, kHorizontal, kBottomRight, innerWidth));
  const std::string innerRow = BoxRow(kVertical, ' ', kVertical, innerWidth);
  for (int k = 1; k <= bottom - top - 1; ++k) {
    screen.Locate(top + k, left, false);
    screen.Write(innerRow);
  }
}

void DrawLaidOutBox(platform::TextScreen& screen, const BoxLayout& box) {
  screen.SetColours(box.colours);
  DrawBox(screen, box.top, box.left, box.bottom, box.right);
  const std::string_view caption = box.caption;
  if (caption.empty()) return;
  screen.Locate(box.captionAt.row, box.captionAt.column, false);
  screen.Write(caption);
}

}  // namespace veltro::screen
