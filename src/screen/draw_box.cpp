#include "screen/draw_box.h"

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

void DrawEdge(platform::TextScreen& screen, int row, int left, int right, char first, char last) {
  screen.Locate(row, left, false);
  screen.Write(std::string_view(&first, 1));
  screen.WriteRepeated(kHorizontal, right - left - 1);
  screen.Write(std::string_view(&last, 1));
}

void DrawSide(platform::TextScreen& screen, int row, int column) {
  screen.Locate(row, column, false);
  screen.Write(std::string_view(&kVertical, 1));
}

}  // namespace

void DrawBox(platform::TextScreen& screen, int top, int left, int bottom, int right,
             BoxInside inside) {
  DrawEdge(screen, top, left, right, kTopLeft, kTopRight);
  DrawEdge(screen, bottom, left, right, kBottomLeft, kBottomRight);
  for (int row = top + 1; row < bottom; ++row) {
    DrawSide(screen, row, left);
    if (inside == BoxInside::kBlank) screen.WriteRepeated(' ', right - left - 1);
    DrawSide(screen, row, right);
  }
}

void DrawLaidOutBox(platform::TextScreen& screen, const BoxLayout& box, BoxInside inside) {
  screen.SetColours(box.colours);
  DrawBox(screen, box.top, box.left, box.bottom, box.right, inside);
  const std::string_view caption = box.caption;
  if (caption.empty()) return;
  screen.Locate(box.captionAt.row, box.captionAt.column, false);
  screen.Write(caption);
}

}  // namespace veltro::screen
