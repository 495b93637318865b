#pragma once

#include <optional>

#include "editor/menu_change.h"
#include "platform/console.h"

namespace veltro::editor {

// Whether Up and Down end the field (the help lines) or do nothing (every other field).
enum class FieldLines { kSingle, kMulti };

// The key that ended a field.
enum class FieldExit { kTab, kEscape, kUp, kDown };

// How a field's edit ended: the key that ended it and whether a character was typed.
struct FieldEnd {
  FieldExit exit;
  MenuChange change;
};

// What a field takes beyond the overwrite rules of every field.
struct FieldLimits {
  // Characters it refuses like any character outside the accepted range; none when null.
  bool (*refuses)(char) = nullptr;
  // When set, the text ends at this mark: the cursor reaches the mark's column and no further,
  // and once the mark is typed over, the column after the last character that is not a blank.
  std::optional<char> endMark;
};

// Where a field lies on the screen and what it takes.
struct Field {
  int row;
  int column;
  int width;
  FieldLines lines = FieldLines::kSingle;
  FieldLimits limits = {};
};

// The overwrite-only editor of `text` in `field`. Ends on TAB or ESC and, in a multi-line field,
// on Up and Down; an extended key never ends it as TAB or ESC, whatever its scan code.
// `cursorColumn`: in, the starting column when above 0 (kept within the field); out, the
// cursor's column when the edit ended. A text longer than the field keeps the characters
// behind the field unchanged.
FieldEnd EditField(platform::Console& platform, const Field& field, Text& text, int& cursorColumn);

}  // namespace veltro::editor
