#pragma once

#include <optional>

#include "platform/platform.h"
#include "store/menu_model.h"

namespace veltro::editor {

// What a field takes beyond the overwrite rules of every field.
struct FieldLimits {
  // Characters it refuses like any character outside the accepted range; none when null.
  bool (*refuses)(char) = nullptr;
  // When set, the text ends at this mark: the cursor reaches the mark's column and no further,
  // and once the mark is typed over, the column after the last character that is not a blank.
  std::optional<char> endMark;
};

// The overwrite-only editor of one field of `width` columns at (row, column). Ends on TAB or
// ESC and, when multiLine is "Y", on Up and Down. Sets model.lastKeyCode for every key and
// model.menuChanged to "Y" for every accepted character. `cursorColumn`: in, the starting
// column when above 0 (kept within the field); out, the cursor's column when the edit ended. A text
// longer than the field keeps the characters behind the field unchanged. `limits` narrows the
// field further.
void EditField(platform::Platform& platform, store::MenuModel& model, Text& text, Key& key, int row,
               int column, int width, const Text& multiLine, int& cursorColumn,
               const FieldLimits& limits = {});

}  // namespace veltro::editor
