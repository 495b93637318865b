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

// An edge of a box from `left` to `right`, with `caption` on it from `captionColumn` on.
struct Edge {
  int row;
  int left;
  int right;
  char first;
  char last;
  std::string_view caption;
  int captionColumn;
};

// The caption is written in its place on the edge, not over it afterwards, so that an edge drawn
// again as it stands changes no cell.
void DrawEdge(platform::TextScreen& screen, const Edge& edge) {
  const int captionColumn = edge.caption.empty() ? edge.right : edge.captionColumn;
  screen.Locate(edge.row, edge.left, false);
  screen.Write(std::string_view(&edge.first, 1));
  screen.WriteRepeated(kHorizontal, captionColumn - edge.left - 1);
  screen.Write(edge.caption);
  screen.WriteRepeated(kHorizontal, edge.right - screen.cursor().column);
  screen.Write(std::string_view(&edge.last, 1));
}

void DrawSide(platform::TextScreen& screen, int row, int column) {
  screen.Locate(row, column, false);
  screen.Write(std::string_view(&kVertical, 1));
}

void DrawBoxWithCaption(platform::TextScreen& screen, const BoxLayout& box, BoxInside inside) {
  DrawEdge(screen,
           {box.top, box.left, box.right, kTopLeft, kTopRight, box.caption, box.captionAt.column});
  DrawEdge(screen, {box.bottom, box.left, box.right, kBottomLeft, kBottomRight, {}, 0});
  for (int row = box.top + 1; row < box.bottom; ++row) {
    DrawSide(screen, row, box.left);
    if (inside == BoxInside::kBlank) screen.WriteRepeated(' ', box.right - box.left - 1);
    DrawSide(screen, row, box.right);
  }
}

}  // namespace

void DrawBox(platform::TextScreen& screen, int top, int left, int bottom, int right) {
  DrawBoxWithCaption(screen, {top, left, bottom, right, screen.colours(), "", {0, 0}},
                     BoxInside::kBlank);
}

void DrawLaidOutBox(platform::TextScreen& screen, const BoxLayout& box, BoxInside inside) {
  screen.SetColours(box.colours);
  DrawBoxWithCaption(screen, box, inside);
  const std::string_view caption = box.caption;
  if (caption.empty()) return;
  // The cursor is left after the caption, as writing it last would leave it.
  screen.Locate(box.captionAt.row, box.captionAt.column + static_cast<int>(caption.size()), false);
}

}  // namespace veltro::screen
