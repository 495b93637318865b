#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "store/menu.h"

namespace veltro::testing {

// Where `text` begins in the bytes the menu's loaded texts view; nothing when it lies elsewhere.
inline std::optional<size_t> OffsetInFileBytes(const store::Menu& menu, std::string_view text) {
  if (menu.fileBytes() == nullptr || text.data() == nullptr) return std::nullopt;
  const std::less_equal<> notAfter;
  const char* const begin = menu.fileBytes()->data();
  if (!notAfter(begin, text.data()) ||
      !notAfter(text.data() + text.size(), begin + menu.fileBytes()->size())) {
    return std::nullopt;
  }
  return static_cast<size_t>(text.data() - begin);
}

// The first thing in which `menu` differs from `expected` as far as the menu shows it (its
// name, the bytes it views, viewsArePlain, the spare titles and, item by item, every text,
// whether it is a view, where it lies in the menu's own bytes and the item's span there),
// leaving the file's stamp aside; empty when there is none.
inline std::string MenuStateDifference(const store::Menu& menu, const store::Menu& expected) {
  if (menu.menuName != expected.menuName) return "the name";
  if ((menu.fileBytes() == nullptr) != (expected.fileBytes() == nullptr) ||
      (menu.fileBytes() != nullptr && menu.fileBytes()->view() != expected.fileBytes()->view())) {
    return "the file's bytes";
  }
  if (menu.viewsArePlain() != expected.viewsArePlain()) return "viewsArePlain";
  for (int slot = 1; slot <= 2; ++slot) {
    if (menu.spareTitle(slot) != expected.spareTitle(slot)) {
      return "spare title " + std::to_string(slot);
    }
  }
  if (menu.itemCount() != expected.itemCount()) return "the number of items";
  for (int item = 1; item <= menu.itemCount(); ++item) {
    const std::string where = "item " + std::to_string(item);
    const auto lines = menu.lineTexts(item);
    const auto expectedLines = expected.lineTexts(item);
    for (size_t line = 0; line < lines.size(); ++line) {
      const std::string what = where + ", line " + std::to_string(line + 1);
      if (lines[line].text != expectedLines[line].text) return what + ": the text";
      if (lines[line].isView != expectedLines[line].isView) return what + ": whether a view";
      if (OffsetInFileBytes(menu, lines[line].text) !=
          OffsetInFileBytes(expected, expectedLines[line].text)) {
        return what + ": where in the file's bytes";
      }
    }
    const std::optional<std::string_view> span = menu.fileSpan(item);
    const std::optional<std::string_view> expectedSpan = expected.fileSpan(item);
    if (span.has_value() != expectedSpan.has_value() || (span && *span != *expectedSpan)) {
      return where + ": the span in the file";
    }
  }
  return "";
}

}  // namespace veltro::testing
