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

// What an extended key does: moves the cursor, or (no move) ends the edit.
struct ExtendedKeyRule {
  int scanCode;
  bool multiLineOnly;
  int (*move)(int cursorColumn, FieldColumns field);
};

// Tested in this order; the first rule that matches applies, a key that matches none does
// nothing.
constexpr std::array kExtendedKeyRules = {
    ExtendedKeyRule{
        keys::kLeft, false,
        [](int cursor, FieldColumns field) { return std::max(cursor - 1, field.first); }},
    ExtendedKeyRule{
        keys::kRight, false,
        [](int cursor, FieldColumns field) { return std::min(cursor + 1, field.last); }},
    ExtendedKeyRule{keys::kUp, true, nullptr},
    ExtendedKeyRule{keys::kDown, true, nullptr},
    ExtendedKeyRule{keys::kHome, false, [](int, FieldColumns field) { return field.first; }},
    ExtendedKeyRule{keys::kEnd, false, [](int, FieldColumns field) { return field.last; }},
};

bool EndsField(int code) {
  return code == keys::kEscape || code == keys::kTab;
}

bool IsAccepted(char character, const FieldLimits& limits) {
  const int code = static_cast<unsigned char>(character);
  return code >= kFirstAccepted && code <= kLastAccepted &&
         (limits.refuses == nullptr || !limits.refuses(character));
}

// The columns the cursor may reach in `field`, the text of a field at `columns`: all of them,
// or with an end mark up to the mark, or to the column after the text when the mark was typed
// over (where it is put back).
FieldColumns ReachableColumns(const Text& field, FieldColumns columns, const FieldLimits& limits) {
  if (!limits.endMark) return columns;
  size_t end = field.find(*limits.endMark);
  if (end == Text::npos) {
    const size_t lastCharacter = field.find_last_not_of(' ');
    end = lastCharacter == Text::npos ? 0 : lastCharacter + 1;
  }
  return {columns.first, std::min(columns.last, columns.first + static_cast<int>(end))};
}

// Applies an extended key to the cursor; true when the key ends the edit.
bool ApplyExtendedKey(int scanCode, bool multiLine, FieldColumns field, int& cursorColumn) {
  for (const auto& rule : kExtendedKeyRules) {
    if (rule.scanCode != scanCode || (rule.multiLineOnly && !multiLine)) continue;
    if (rule.move == nullptr) return true;
    cursorColumn = rule.move(cursorColumn, field);
    return false;
  }
  return false;
}

void RemoveTrailingBlanks(Text& text) {
  const size_t end = text.find_last_not_of(' ');
  text.erase(end == Text::npos ? 0 : end + 1);
}

}  // namespace

void EditField(platform::Platform& platform, store::MenuModel& model, Text& text, Key& key, int row,
               int column, int width, const Text& multiLine, int& cursorColumn,
               const FieldLimits& limits) {
  const auto fieldWidth = static_cast<size_t>(width);
  // The field shows and edits the first `width` characters; a longer text keeps the rest.
  Text field = text.substr(0, fieldWidth);
  const Text behindField = text.size() > fieldWidth ? text.substr(fieldWidth) : Text();
  field.resize(fieldWidth, ' ');

  const FieldColumns columns{column, column + width - 1};
  FieldColumns reachable = ReachableColumns(field, columns, limits);
  int cursor =
      cursorColumn > 0 ? std::clamp(cursorColumn, reachable.first, reachable.last) : columns.first;
  const bool endsOnUpDown = multiLine == "Y";
  auto& screen = platform.screen();

  model.lastKeyCode = 0;
  while (!EndsField(model.lastKeyCode)) {
    screen.Locate(row, cursor, true);
    key = platform.WaitKey();
    model.lastKeyCode = LastCode(key);
    if (EndsField(model.lastKeyCode)) break;
    if (key.size() == 2) {
      if (ApplyExtendedKey(model.lastKeyCode, endsOnUpDown, reachable, cursor)) break;
    } else if (key.size() == 1) {
      if (!IsAccepted(key.front(), limits)) {
        platform.RefusalTone();
        continue;
      }
      model.menuChanged = "Y";
      field[static_cast<size_t>(cursor - columns.first)] = key.front();
      screen.Locate(row, cursor, true);
      screen.Write(key);
      reachable = ReachableColumns(field, columns, limits);
      cursor = std::min(cursor + 1, reachable.last);
    }
  }

  text = field + behindField;
  RemoveTrailingBlanks(text);
  cursorColumn = cursor;
}

}  // namespace veltro::editor
