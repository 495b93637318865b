#include "platform/posix/terminal_renderer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace veltro::platform {

// The bytes of a cursor move, made before it is chosen among others. A move longer than the
// room here is never the shortest: it no longer fits, and is dropped.
class MoveBytes {
 public:
  void operator+=(char byte) {
    if (size_ < bytes_.size()) bytes_[size_] = byte;
    ++size_;
  }
  void operator+=(std::string_view text) {
    for (const char byte : text) *this += byte;
  }
  void append(const char* first, const char* last) { *this += std::string_view(first, last); }
  // The same byte `count` times.
  void Repeat(std::string_view text, int count) {
    for (; count > 0; --count) *this += text;
  }
  bool fits() const { return size_ <= bytes_.size(); }
  size_t size() const { return fits() ? size_ : std::numeric_limits<size_t>::max(); }
  std::string_view bytes() const { return {bytes_.data(), std::min(size_, bytes_.size())}; }

 private:
  std::array<char, 32> bytes_{};
  size_t size_ = 0;
};

namespace {

constexpr std::string_view kClearScreen =
    "\x1b[0m"   // the default colours, which the cleared cells take
    "\x1b[2J";  // the screen cleared
constexpr std::string_view kEraseScreen = "\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kSequenceStart = "\x1b[";
constexpr size_t kBlinkingForeground = 16;
constexpr size_t kForegroundAttributes = 15;
constexpr int kBackgroundAttributes = 7;

// SGR parameters.
constexpr std::string_view kResetFirst = "0;";
constexpr std::string_view kBlinkOn = "5";
constexpr std::string_view kBlinkOff = "25";
constexpr int kStandardForeground = 30;
constexpr int kBrightForeground = 90;
constexpr int kStandardBackground = 40;
constexpr int kBrightBackground = 100;
constexpr int kFirstBrightColour = 8;
constexpr std::string_view kRgbForeground = "38;2;";
constexpr std::string_view kRgbBackground = "48;2;";
constexpr std::string_view kIndexedForeground = "38;5;";
constexpr std::string_view kIndexedBackground = "48;5;";

// The UTF-8 bytes of each CP437 code, worked out once.
struct Glyph {
  std::array<char, 4> bytes{};
  size_t length = 0;
};

std::array<Glyph, 256> MakeGlyphs() {
  std::array<Glyph, 256> table;
  std::string bytes;
  for (size_t code = 0; code < table.size(); ++code) {
    bytes.clear();
    AppendUtf8(bytes, Cp437ToUnicode(static_cast<unsigned char>(code)));
    table[code].length = std::min(bytes.size(), table[code].bytes.size());
    std::memcpy(table[code].bytes.data(), bytes.data(), table[code].length);
  }
  return table;
}

// Made when the program starts, so that a cell's lookup tests no guard.
const std::array<Glyph, 256> kGlyphs = MakeGlyphs();

void AppendGlyph(std::string& out, unsigned char code) {
  const Glyph& glyph = kGlyphs[code];
  out.append(glyph.bytes.data(), glyph.length);
}

template <typename Out>
void AppendNumber(Out& out, int number) {
  std::array<char, 12> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  out.append(digits.data(), end);
}

size_t DigitCount(int number) {
  size_t count = 1;
  for (; number >= 10; number /= 10) ++count;
  return count;
}

// Keeps the shorter of two moves; on a tie the one kept already.
void KeepShorter(MoveBytes& kept, const MoveBytes& candidate) {
  if (candidate.size() < kept.size()) kept = candidate;
}

// CSI r;c H, the column left out when it is 1.
template <typename Out>
void AppendCursorPosition(Out& out, int row, int column) {
  out += kSequenceStart;
  AppendNumber(out, row);
  if (column != 1) {
    out += ';';
    AppendNumber(out, column);
  }
  out += 'H';
}

// A relative move, CSI n A to D, the count left out when it is 1; or a line or column
// position, CSI n d and CSI n G.
template <typename Out>
void AppendCursorMove(Out& out, int count, char final) {
  out += kSequenceStart;
  if (count != 1) AppendNumber(out, count);
  out += final;
}

size_t MoveLength(int count) {
  return kSequenceStart.size() + (count == 1 ? 0 : DigitCount(count)) + 1;
}

constexpr char kUpFinal = 'A';
constexpr char kDownFinal = 'B';
constexpr char kForwardFinal = 'C';
constexpr char kBackFinal = 'D';
constexpr char kLineFinal = 'd';
constexpr char kColumnFinal = 'G';
// Output processing is off in the terminal's raw mode, so a line feed moves the cursor down and
// leaves its column. The renderer sends line feeds only to a row of the screen below the
// cursor, and reverse indexes to one above it, so neither ever scrolls.
constexpr std::string_view kLineFeed = "\n";
constexpr std::string_view kCarriageReturn = "\r";
constexpr std::string_view kBackspace = "\b";
constexpr std::string_view kReverseIndex = "\x1bM";

// The shortest move of the cursor from row `from` to row `to`, its column left as it is.
MoveBytes RowMove(int from, int to) {
  MoveBytes kept;
  if (from == to) return kept;
  const int count = to > from ? to - from : from - to;
  kept.Repeat(to > from ? kLineFeed : kReverseIndex, count);
  MoveBytes relative;
  AppendCursorMove(relative, count, to > from ? kDownFinal : kUpFinal);
  KeepShorter(kept, relative);
  MoveBytes line;
  AppendCursorMove(line, to, kLineFinal);
  KeepShorter(kept, line);
  return kept;
}

// CSI n b: the character written last, n times more. CSI n X: n characters from the cursor
// erased, the cursor left where it is.
constexpr char kRepeatFinal = 'b';
constexpr char kEraseFinal = 'X';

size_t RepeatLength(int count) {
  return kSequenceStart.size() + DigitCount(count) + 1;
}
size_t EraseLength(int count) {
  return RepeatLength(count);
}

void AppendCounted(std::string& out, int count, char final) {
  out += kSequenceStart;
  AppendNumber(out, count);
  out += final;
}

}  // namespace

TerminalRenderer::TerminalRenderer(ColourDepth depth, TerminalAbilities abilities)
    : depth_(depth), abilities_(abilities), terminalColours_(TerminalColoursFor(depth)) {
  // An erase fills with the background colour but never with reverse video: without colours
  // blanks are written, so that a reversed row is reversed to its end.
  if (depth == ColourDepth::kMonochrome) abilities_.eraseTakesBackground = false;
}

void TerminalRenderer::Invalidate() {
  shown_.fill(ShownCell());
  attributes_.reset();
  terminalCursor_.reset();
  cursorShown_.reset();
  cleared_ = false;
  comparesEveryRow_ = true;
  showingNotice_ = false;
}

std::string TerminalRenderer::Frame(const TextScreen& screen, TerminalSize size) {
  std::string out;
  AppendFrame(out, screen, size);
  return out;
}

void TerminalRenderer::AppendFrame(std::string& out, const TextScreen& screen, TerminalSize size) {
  if (size_ != size) Invalidate();
  size_ = size;
  if (size.rows < kSmallestTerminalRows || size.columns < kSmallestTerminalColumns) {
    AppendTooSmallFrame(out, size);
    return;
  }
  if (showingNotice_) Invalidate();
  ResolvePairs(screen);

  if (!cleared_) {
    Clear(out, screen, size);
    cleared_ = true;
  }
  const size_t cellsStart = out.size();
  ChangedCells(out, screen, size);
  if (out.size() != cellsStart && cursorShown_ != false) {
    out.insert(cellsStart, kHideCursor);
    cursorShown_ = false;
  }
  CursorChange(out, screen.cursor(), size);
}

void TerminalRenderer::AppendTooSmallFrame(std::string& out, TerminalSize size) {
  if (showingNotice_) return;
  Invalidate();
  showingNotice_ = true;
  out += kClearScreen;
  int row = 1;
  for (const std::string& line : TooSmallNoticeLines(size.columns, size.rows)) {
    AppendCursorPosition(out, row++, 1);
    out += line;
  }
  out += kHideCursor;
}

// Works out how each colour pair shows by the screen's palette, again only when the palette
// gives an attribute another terminal colour. A character in the colour of its background
// cannot be seen: it is shown as a blank, which looks the same in colour and is blank too where
// colours show as plain or reverse video (a box drawn over in the background's colour, as a
// closed form leaves it).
void TerminalRenderer::ResolvePairs(const TextScreen& screen) {
  std::array<int, kPaletteSize> colours{};
  for (size_t attribute = 0; attribute < colours.size(); ++attribute) {
    colours[attribute] =
        terminalColours_[static_cast<size_t>(screen.palette(static_cast<int>(attribute)))];
  }
  if (pairsResolved_ && colours == attributeColours_) return;
  attributeColours_ = colours;
  pairsResolved_ = true;
  for (size_t foreground = 0; foreground < kForegroundPairs; ++foreground) {
    for (size_t background = 0; background < kBackgroundPairs; ++background) {
      const Attributes attributes{colours[foreground & kForegroundAttributes], colours[background],
                                  (foreground & kBlinkingForeground) != 0};
      resolvedPairs_[foreground * kBackgroundPairs + background] = {
          ShownCell(' ', attributes), attributes.foreground == attributes.background};
    }
  }
}

ShownCell TerminalRenderer::Resolve(const Cell& cell) const {
  const ResolvedPair& pair =
      resolvedPairs_[static_cast<size_t>(cell.colours.foreground & (kForegroundPairs - 1)) *
                         kBackgroundPairs +
                     static_cast<size_t>(cell.colours.background & kBackgroundAttributes)];
  return pair.hidden ? pair.blank : pair.blank.WithCode(cell.code);
}

// Clears the terminal. Where the erase takes the current background and the terminal is no
// larger than the screen, it clears in the colours of the screen's commonest blank, and the
// cells it leaves are known to show that; a larger terminal is cleared in its default colours,
// which the cells outside the screen keep.
void TerminalRenderer::Clear(std::string& out, const TextScreen& screen, TerminalSize size) {
  const int rows = std::min(kScreenRows, size.rows);
  const int columns = std::min(kScreenColumns, size.columns);
  const bool screenCoversTerminal = size.rows <= kScreenRows && size.columns <= kScreenColumns;
  std::vector<std::pair<Attributes, int>> blanks;
  if (abilities_.eraseTakesBackground && screenCoversTerminal) {
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        const ShownCell cell = Resolve(screen.cell(row, column));
        if (cell.code() != ' ') continue;
        const auto known = std::find_if(blanks.begin(), blanks.end(), [&](const auto& entry) {
          return entry.first == cell.attributes();
        });
        if (known == blanks.end()) {
          blanks.emplace_back(cell.attributes(), 1);
        } else {
          ++known->second;
        }
      }
    }
  }
  if (blanks.empty()) {
    out += kClearScreen;
    attributes_.reset();
    return;
  }
  const Attributes commonest =
      std::max_element(blanks.begin(), blanks.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  AppendAttributes(out, commonest);
  out += kEraseScreen;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      Shown(row, column) = ShownCell{' ', commonest};
    }
  }
}

// The rows that changed go out top to bottom, but from the first of them whose first change is
// in the terminal's current colours, the rows above it last: a bar that moves then costs one
// colour change, not two.
void TerminalRenderer::ChangedCells(std::string& out, const TextScreen& screen, TerminalSize size) {
  const int rows = std::min(kScreenRows, size.rows);
  const int columns = std::min(kScreenColumns, size.columns);
  const DirtyRows& dirtyRows = screen.dirtyRows();
  const bool paletteChanged = framedPalette_ != screen.paletteEntries();
  framedPalette_ = screen.paletteEntries();
  std::array<RowChanges, kScreenRows> changes{};
  size_t changedRows = 0;
  size_t start = 0;
  bool startFound = false;
  for (int row = 1; row <= rows; ++row) {
    if (!comparesEveryRow_ && !dirtyRows.test(static_cast<size_t>(row - 1))) continue;
    const auto cells = screen.rowCells(row);
    const auto framed = framedCells_.begin() + (row - 1) * kScreenColumns;
    const auto cell = [&](int column) -> const Cell& {
      return cells[static_cast<size_t>(column - 1)];
    };
    int first = 1;
    int last = columns;
    // The terminal shows the cells of this row as the last frame found them, so only the cells
    // that differ from those can have changed: a row written again as it was, such as a box
    // drawn anew, needs no more comparing.
    if (!comparesEveryRow_ && !paletteChanged) {
      const auto differs = std::mismatch(cells.begin(), cells.end(), framed).first;
      if (differs == cells.end()) continue;
      first = static_cast<int>(differs - cells.begin()) + 1;
      while (last > first && cell(last) == framed[last - 1]) --last;
    }
    std::copy(cells.begin(), cells.end(), framed);
    for (int column = first; column <= last; ++column) Wanted(row, column) = Resolve(cell(column));
    const auto changed = [&](int column) { return Shown(row, column) != Wanted(row, column); };
    while (first <= last && !changed(first)) ++first;
    if (first > last) continue;
    while (!changed(last)) --last;
    if (!startFound && attributes_ == Wanted(row, first).attributes()) {
      start = changedRows;
      startFound = true;
    }
    changes[changedRows++] = RowChanges{row, first, last};
  }
  for (size_t sent = 0; sent < changedRows; ++sent) {
    ChangedCellsOfRow(out, changes[(start + sent) % changedRows], size);
  }
  comparesEveryRow_ = false;
}

// Sends the cells of a row that changed.
void TerminalRenderer::ChangedCellsOfRow(std::string& out, RowChanges changes, TerminalSize size) {
  const int row = changes.row;
  for (int column = changes.first; column <= changes.last; ++column) {
    const ShownCell wanted = Wanted(row, column);
    ShownCell& shown = Shown(row, column);
    if (shown == wanted) continue;
    const Position at{row, column};
    if (terminalCursor_ != at) MoveTo(out, at);
    if (const Attributes attributes = wanted.attributes(); attributes_ != attributes) {
      AppendAttributes(out, attributes);
    }
    const bool blank = wanted.code() == ' ';
    if (const int erased = blank ? EraseRun(out, wanted, at, changes.last) : 0; erased != 0) {
      column = erased;
      continue;
    }
    AppendGlyph(out, wanted.code());
    shown = wanted;
    terminalCursor_ = CursorAfter(at, size);
    // A repeat is looked for only where the next cell shows the same.
    if (column < changes.last && Wanted(row, column + 1) == wanted) {
      column = SendRun(out, wanted, at, changes.last, size);
    }
  }
}

// Where the cursor stands after a character written at `at`. At the terminal's last column it
// stays put or waits to wrap, so its position is not known for sure.
std::optional<TerminalRenderer::Position> TerminalRenderer::CursorAfter(Position at,
                                                                        TerminalSize size) {
  if (at.column >= size.columns) return std::nullopt;
  return Position{at.row, at.column + 1};
}

// Erases a run of blanks from `at`, the first of them, up to the last of them that changed, when
// that is shorter than writing them (the cursor stays at the run's start, so a change further
// on in the row costs a move). `lastChange` is the row's last changed cell. Returns the column
// erased last, or 0 where it erased nothing.
int TerminalRenderer::EraseRun(std::string& out, ShownCell blank, Position at, int lastChange) {
  if (!abilities_.eraseTakesBackground || blank.code() != ' ') return 0;
  int lastChanged = at.column;
  for (int column = at.column + 1; column <= lastChange; ++column) {
    if (Wanted(at.row, column) != blank) break;
    if (Shown(at.row, column) != blank) lastChanged = column;
  }
  const int count = lastChanged - at.column + 1;
  const int more = count - 1;
  const size_t writeLength =
      1 + std::min(static_cast<size_t>(more), abilities_.repeatsCharacters && more > 0
                                                  ? RepeatLength(more)
                                                  : std::numeric_limits<size_t>::max());
  const bool changeFollows = lastChange > lastChanged;
  const size_t eraseLength = EraseLength(count) + (changeFollows ? MoveLength(count) : 0);
  if (eraseLength >= writeLength) return 0;
  AppendCounted(out, count, kEraseFinal);
  for (int run = at.column; run <= lastChanged; ++run) Shown(at.row, run) = blank;
  return lastChanged;
}

// Sends the cells after `at` that show what was just written there, up to the last of them
// that changed, as one repeat when that is shorter than writing them; where the terminal does
// not repeat it sends nothing and looks no further. `lastChange` is the row's last changed cell.
// Returns the column sent last.
int TerminalRenderer::SendRun(std::string& out, ShownCell written, Position at, int lastChange,
                              TerminalSize size) {
  if (!abilities_.repeatsCharacters) return at.column;
  int lastChanged = at.column;
  for (int column = at.column + 1; column <= lastChange; ++column) {
    if (Wanted(at.row, column) != written) break;
    if (Shown(at.row, column) != written) lastChanged = column;
  }
  const int count = lastChanged - at.column;
  if (count == 0) return at.column;
  const size_t writeLength = static_cast<size_t>(count) * kGlyphs[written.code()].length;
  if (RepeatLength(count) >= writeLength) return at.column;
  AppendCounted(out, count, kRepeatFinal);
  terminalCursor_ = CursorAfter({at.row, lastChanged}, size);
  for (int run = at.column + 1; run <= lastChanged; ++run) Shown(at.row, run) = written;
  return lastChanged;
}

// Adds to `move` the characters the terminal shows in `row` from `from` up to `to`, written
// again: a move forward over cells in the current colours. Returns false where a cell is not
// known or is in other colours.
bool TerminalRenderer::AddRewrite(MoveBytes& move, int row, int from, int to) {
  for (int column = from; column < to && move.fits(); ++column) {
    const ShownCell shown = Shown(row, column);
    if (!shown.known() || shown.attributes() != attributes_) return false;
    const Glyph& glyph = kGlyphs[shown.code()];
    move.append(glyph.bytes.data(), glyph.bytes.data() + glyph.length);
  }
  return move.fits();
}

// The shortest move of the cursor within `row` from column `from` to column `to`.
MoveBytes TerminalRenderer::ColumnMove(int row, int from, int to) {
  MoveBytes kept;
  if (from == to) return kept;
  if (to < from) {
    kept.Repeat(kBackspace, from - to);
    MoveBytes back;
    AppendCursorMove(back, from - to, kBackFinal);
    KeepShorter(kept, back);
    MoveBytes returned;
    returned += kCarriageReturn;
    if (AddRewrite(returned, row, 1, to)) KeepShorter(kept, returned);
  } else if (AddRewrite(kept, row, from, to)) {
    MoveBytes forward;
    AppendCursorMove(forward, to - from, kForwardFinal);
    KeepShorter(kept, forward);
  } else {
    kept = MoveBytes();
    AppendCursorMove(kept, to - from, kForwardFinal);
  }
  MoveBytes column;
  AppendCursorMove(column, to, kColumnFinal);
  KeepShorter(kept, column);
  return kept;
}

// Brings the terminal's cursor to `wanted` the shortest way: a position, or from where the
// cursor is known to stand a move of its row (line feeds, reverse indexes, a move up or down, a
// line position) and then of its column (a carriage return, backspaces, a move back or forward,
// a column position, or over unchanged cells in the current colours their characters written
// again).
void TerminalRenderer::MoveTo(std::string& out, Position wanted) {
  if (terminalCursor_ == wanted) return;
  MoveBytes kept;
  AppendCursorPosition(kept, wanted.row, wanted.column);
  if (terminalCursor_) {
    MoveBytes relative = RowMove(terminalCursor_->row, wanted.row);
    relative += ColumnMove(wanted.row, terminalCursor_->column, wanted.column).bytes();
    KeepShorter(kept, relative);
  }
  out += kept.bytes();
  terminalCursor_ = wanted;
}

void TerminalRenderer::CursorChange(std::string& out, const Cursor& cursor, TerminalSize size) {
  if (!cursor.visible) {
    if (cursorShown_ != false) out += kHideCursor;
    cursorShown_ = false;
    const bool restFits = hiddenCursorRest_ && hiddenCursorRest_->row <= size.rows &&
                          hiddenCursorRest_->column <= size.columns;
    if (restFits) MoveTo(out, *hiddenCursorRest_);
    return;
  }
  const Position wanted{std::min(cursor.row, size.rows), std::min(cursor.column, size.columns)};
  MoveTo(out, wanted);
  if (cursorShown_ != true) out += kShowCursor;
  cursorShown_ = true;
}

// One SGR: after a reset when the terminal's colours are not known, else only the parts that
// change. Without colours, plain or reverse video shows the pair, always from a reset.
void TerminalRenderer::AppendAttributes(std::string& out, const Attributes& attributes) {
  out += kSequenceStart;
  bool first = true;
  const auto separate = [&out, &first] {
    if (!first) out += ';';
    first = false;
  };
  if (depth_ == ColourDepth::kMonochrome) {
    out += '0';
    if (attributes.blinking) out += ";5";
    if (ShowsReversed(RgbFromPacked(attributes.foreground), RgbFromPacked(attributes.background))) {
      out += ";7";
    }
  } else if (!attributes_) {
    out += kResetFirst;
    if (attributes.blinking) out += "5;";
    AppendColour(out, attributes.foreground, false);
    out += ';';
    AppendColour(out, attributes.background, true);
  } else {
    if (attributes_->blinking != attributes.blinking) {
      separate();
      out += attributes.blinking ? kBlinkOn : kBlinkOff;
    }
    if (attributes_->foreground != attributes.foreground) {
      separate();
      AppendColour(out, attributes.foreground, false);
    }
    if (attributes_->background != attributes.background) {
      separate();
      AppendColour(out, attributes.background, true);
    }
  }
  out += 'm';
  attributes_ = attributes;
}

void TerminalRenderer::AppendColour(std::string& out, int colour, bool background) const {
  switch (depth_) {
    case ColourDepth::kTrueColour:
      out += background ? kRgbBackground : kRgbForeground;
      AppendNumber(out, (colour >> 16) & 0xFF);
      out += ';';
      AppendNumber(out, (colour >> 8) & 0xFF);
      out += ';';
      AppendNumber(out, colour & 0xFF);
      break;
    case ColourDepth::kXterm256:
      out += background ? kIndexedBackground : kIndexedForeground;
      AppendNumber(out, colour);
      break;
    case ColourDepth::kMonochrome:  // shown by reverse video instead
      break;
    case ColourDepth::kStandard16: {
      const bool bright = colour >= kFirstBrightColour;
      const int base = background ? (bright ? kBrightBackground : kStandardBackground)
                                  : (bright ? kBrightForeground : kStandardForeground);
      AppendNumber(out, base + colour - (bright ? kFirstBrightColour : 0));
      break;
    }
  }
}

}  // namespace veltro::platform
