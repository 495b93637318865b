#pragma once

#include <string_view>

#include "platform/platform.h"
#include "store/menu_model.h"

namespace veltro::editor {

// The overwrite-only editor of one field of `width` columns at (row, column). Ends on TAB or
// ESC and, when multiLine is "Y", on Up and Down. Sets model.lastKeyCode for every key and
// model.menuChanged to "Y" for every accepted character. `cursorColumn`: in, the starting
// column when above 0 (kept within the field); out, the cursor's column when the edit ended. A text
// longer than the field keeps the characters behind the field unchanged. The characters of
// `refused` are refused like any character outside the accepted range.
void EditField(platform::Platform& platform, store::MenuModel& model, Text& text, Key& key, int row,
               int column, int width, const Text& multiLine, int& cursorColumn,
               std::string_view refused = {});

}  // namespace veltro::editor
