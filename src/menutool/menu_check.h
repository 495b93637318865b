#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltro::menutool {

enum class Severity { kError, kWarning };

// A problem of a menu file: the line it stands on, what is wrong and how to mend it, in words
// (UTF-8).
struct Problem {
  int line = 0;
  Severity severity = Severity::kError;
  std::string what;
  std::string fix;
};

// The problems of a menu file's bytes, in line order. Errors are what stops veltro from
// loading the menu or from running an item; warnings are what veltro shows or edits otherwise
// than the file holds it (texts longer than their field, lines it never reads, UTF-8 text).
std::vector<Problem> CheckMenuFile(std::string_view fileBytes);

bool HasErrors(const std::vector<Problem>& problems);

}  // namespace veltro::menutool
