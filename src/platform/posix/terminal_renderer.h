#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/colour_mapping.h"
#include "platform/posix/shown_cell.h"
#include "platform/posix/terminal_abilities.h"
#include "platform/posix/too_small_notice.h"
#include "platform/text_screen.h"

namespace veltro::platform {

struct TerminalSize {
  int rows = kScreenRows;
  int columns = kScreenColumns;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

class MoveBytes;

// The program draws within rows 1 to 24 and columns 1 to 79, so a terminal of that size shows
// all of it; a smaller one shows this notice instead.
inline constexpr int kSmallestTerminalRows = 24;
inline constexpr int kSmallestTerminalColumns = 79;

// Turns the text screen into the bytes that show it on a terminal. It remembers what the
// terminal shows and sends only the cells whose character or resolved colours differ, so a
// palette change repaints exactly the cells that change colour. The screen sits at the top
// left of a larger terminal, whose cells outside it keep the terminal's default colours. The
// cursor goes by the shortest move from where it is known to stand (a line feed, a reverse
// index, a carriage return, backspaces, a relative move, a line or column position, or unchanged
// cells in the current colours written again) or else by a position; a colour change sends only
// the colours that change, and the changed rows go out from the first whose first change is in
// the current colours. Where the erase takes the current background, the first frame clears in
// the screen's commonest blank (when the terminal is no larger than the screen) and sends only
// the cells that differ from it; where the terminal repeats characters, a run of one character
// is sent once with its count, and a run of blanks may be erased from its first blank instead of
// written.
// Between two frames of one screen it compares only the rows the screen marks as changed (see
// TextScreen::dirtyRows), and of those only the cells that differ from what the last frame
// found there: the display clears the marks once it has sent a frame, and a renderer draws one
// screen only.
class TerminalRenderer {
 public:
  explicit TerminalRenderer(ColourDepth depth, TerminalAbilities abilities = {});

  // The bytes that bring a terminal of `size` from what it shows to `screen`.
  std::string Frame(const TextScreen& screen, TerminalSize size);
  // The same bytes added to `out`, whose room a caller keeps from frame to frame.
  void AppendFrame(std::string& out, const TextScreen& screen, TerminalSize size);
  // Forgets what the terminal shows, so that the next frame draws everything anew.
  void Invalidate();
  // From the next frame on, a hidden cursor is moved to this cell (where the terminal has it).
  void RestHiddenCursor(int row, int column) { hiddenCursorRest_ = Position{row, column}; }
  // From the next frame on, runs of one character are sent as repeats, or no longer.
  void SetRepeats(bool repeats) { abilities_.repeatsCharacters = repeats; }
  // Whether the last frame was the notice of a terminal too small for the screen.
  bool showingNotice() const { return showingNotice_; }

 private:
  using Attributes = TerminalAttributes;
  struct Position {
    int row = 1;
    int column = 1;
    friend bool operator==(const Position&, const Position&) = default;
  };
  // A row's first and last changed cells.
  struct RowChanges {
    int row = 1;
    int first = 1;
    int last = 1;
  };

  // How a colour pair shows: its blank, and whether its characters are hidden.
  struct ResolvedPair {
    ShownCell blank;
    bool hidden = false;
  };
  // Foreground attributes 0 to 31 (16 to 31 blinking), background attributes 0 to 7.
  static constexpr size_t kForegroundPairs = 32;
  static constexpr size_t kBackgroundPairs = 8;

  void ResolvePairs(const TextScreen& screen);
  // The cell as the terminal is to show it, by the palette of the frame being made.
  ShownCell Resolve(const Cell& cell) const;
  ShownCell& Shown(int row, int column) { return shown_[CellIndex(row, column)]; }
  ShownCell& Wanted(int row, int column) { return wanted_[CellIndex(row, column)]; }
  static size_t CellIndex(int row, int column) {
    return static_cast<size_t>((row - 1) * kScreenColumns + (column - 1));
  }
  void Clear(std::string& out, const TextScreen& screen, TerminalSize size);
  void ChangedCells(std::string& out, const TextScreen& screen, TerminalSize size);
  void ChangedCellsOfRow(std::string& out, RowChanges changes, TerminalSize size);
  void MoveTo(std::string& out, Position wanted);
  MoveBytes ColumnMove(int row, int from, int to);
  bool AddRewrite(MoveBytes& move, int row, int from, int to);
  static std::optional<Position> CursorAfter(Position at, TerminalSize size);
  int EraseRun(std::string& out, ShownCell blank, Position at, int lastChange);
  int SendRun(std::string& out, ShownCell written, Position at, int lastChange, TerminalSize size);
  void CursorChange(std::string& out, const Cursor& cursor, TerminalSize size);
  void AppendTooSmallFrame(std::string& out, TerminalSize size);
  void AppendAttributes(std::string& out, const Attributes& attributes);
  void AppendColour(std::string& out, int colour, bool background) const;

  ColourDepth depth_;
  TerminalAbilities abilities_;
  std::array<int, kEgaColourCount> terminalColours_;
  // The terminal colour of each attribute by the screen's palette, for the frame being made,
  // and how each colour pair shows by them.
  std::array<int, kPaletteSize> attributeColours_{};
  std::array<ResolvedPair, kForegroundPairs * kBackgroundPairs> resolvedPairs_;
  bool pairsResolved_ = false;
  // What the terminal shows; unknown cells where it is not known.
  std::array<ShownCell, kScreenRows * kScreenColumns> shown_;
  // What the frame being made is to show, resolved once, in the changed part of each row it
  // compares.
  std::array<ShownCell, kScreenRows * kScreenColumns> wanted_;
  std::optional<Attributes> attributes_;
  std::optional<Position> terminalCursor_;
  std::optional<bool> cursorShown_;
  std::optional<Position> hiddenCursorRest_;
  std::optional<TerminalSize> size_;
  bool cleared_ = false;
  // Whether the next frame compares every row: nothing is known of what the terminal shows.
  bool comparesEveryRow_ = true;
  // The screen's cells and palette as the last frame found them, for the rows it compared.
  std::array<Cell, kScreenRows * kScreenColumns> framedCells_;
  std::array<int, kPaletteSize> framedPalette_{};
  bool showingNotice_ = false;
};

}  // namespace veltro::platform
