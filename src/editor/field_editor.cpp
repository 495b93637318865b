#include "editor/field_editor.h"

#include <algorithm>
#include <array>

#include "platform/keys.h"

namespace veltro::editor {
namespace {

// Typed characters from this code to kLastAccepted are stored; the control characters 20 to 31
// among them are echoed as their PC glyphs.
constexpr int kFirstAccepted = 20;
constexpr int kLastAccepted = 126;

struct FieldColumns {
  int first;
  int last;
};

// The keys that end a field: TAB and ESC, and Up and Down, which end only a multi-line field.
struct ExitKey {
  Key key;
  FieldLines onlyIn;
  FieldExit exit;
};

constexpr std::array kExitKeys = {
    ExitKey{keys::kTab, FieldLines::kSingle, FieldExit::kTab},
    ExitKey{keys::kEscape, FieldLines::kSingle, FieldExit::kEscape},
    ExitKey{keys::kUp, FieldLines::kMulti, FieldExit::kUp},
    ExitKey{keys::kDown, FieldLines::kMulti, FieldExit::kDown},
};

// How an extended key moves the cursor.
struct CursorKey {
  Key key;
  int (*move)(int cursorColumn, FieldColumns field);
};

// An extended key that is none of these nor an exit key does nothing.
constexpr std::array kCursorKeys = {
    CursorKey{keys::kLeft,
              [](int cursor, FieldColumns field) { return std::max(cursor - 1, field.first); }},
    CursorKey{keys::kRight,
              [](int cursor, FieldColumns field) { return std::min(cursor + 1, field.last); }},
    CursorKey{keys::kHome, [](int, FieldColumns field) { return field.first; }},
    CursorKey{keys::kEnd, [](int, FieldColumns field) { return field.last; }},
};

std::optional<FieldExit> ExitOf(const Key& key, FieldLines lines) {
  for (const auto& exitKey : kExitKeys) {
    const bool applies = exitKey.onlyIn == FieldLines::kSingle || lines == FieldLines::kMulti;
    if (exitKey.key == key && applies) return exitKey.exit;
  }
  return std::nullopt;
}

int MovedCursor(const Key& key, int cursorColumn, FieldColumns field) {
  for (const auto& cursorKey : kCursorKeys) {
    if (cursorKey.key == key) return cursorKey.move(cursorColumn, field);
  }
  return cursorColumn;
}

bool IsAccepted(char character, const FieldLimits& limits) {
  const int code = static_cast<unsigned char>(character);
  return code >= kFirstAccepted && code <= kLastAccepted &&
         (limits.refuses == nullptr || !limits.refuses(character));
}

// The columns the cursor may reach in `shown`, the text of a field at `columns`: all of them,
// or with an end mark up to the mark, or to the column after the text when the mark was typed
// over (where it is put back).
FieldColumns ReachableColumns(const Text& shown, FieldColumns columns, const FieldLimits& limits) {
  if (!limits.endMark) return columns;
  size_t end = shown.find(*limits.endMark);
  if (end == Text::npos) {
    const size_t lastCharacter = shown.find_last_not_of(' ');
    end = lastCharacter == Text::npos ? 0 : lastCharacter + 1;
  }
  return {columns.first, std::min(columns.last, columns.first + static_cast<int>(end))};
}

void RemoveTrailingBlanks(Text& text) {
  const size_t end = text.find_last_not_of(' ');
  text.erase(end == Text::npos ? 0 : end + 1);
}

}  // namespace

FieldEnd EditField(platform::Console& platform, const Field& field, Text& text, int& cursorColumn) {
  const auto fieldWidth = static_cast<size_t>(field.width);
  // The field shows and edits the first `width` characters; a longer text keeps the rest.
  Text shown = text.substr(0, fieldWidth);
  const Text behindField = text.size() > fieldWidth ? text.substr(fieldWidth) : Text();
  shown.resize(fieldWidth, ' ');

  const FieldColumns columns{field.column, field.column + field.width - 1};
  FieldColumns reachable = ReachableColumns(shown, columns, field.limits);
  int cursor =
      cursorColumn > 0 ? std::clamp(cursorColumn, reachable.first, reachable.last) : columns.first;
  auto& screen = platform.screen();

  MenuChange change = MenuChange::kUnchanged;
  std::optional<FieldExit> exit;
  while (!exit) {
    screen.Locate(field.row, cursor, true);
    const Key key = platform.WaitKey();
    exit = ExitOf(key, field.lines);
    if (exit) break;
    const std::optional<char> typed = key.character();
    if (!typed) {
      cursor = MovedCursor(key, cursor, reachable);
      continue;
    }
    if (!IsAccepted(*typed, field.limits)) {
      platform.RefusalTone();
      continue;
    }
    change = MenuChange::kChanged;
    shown[static_cast<size_t>(cursor - columns.first)] = *typed;
    screen.Locate(field.row, cursor, true);
    screen.Write(Text(1, *typed));
    reachable = ReachableColumns(shown, columns, field.limits);
    cursor = std::min(cursor + 1, reachable.last);
  }

  text = shown + behindField;
  RemoveTrailingBlanks(text);
  cursorColumn = cursor;
  return {*exit, change};
}

}  // namespace veltro::editor
