#pragma once

namespace veltro::editor {

// Whether an edit typed a character or deleted an item: only a change rewrites the menu file.
enum class MenuChange { kUnchanged, kChanged };

// A change once made stays made.
inline MenuChange& operator|=(MenuChange& change, MenuChange more) {
  if (more == MenuChange::kChanged) change = more;
  return change;
}

}  // namespace veltro::editor
