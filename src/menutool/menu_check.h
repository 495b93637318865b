#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltro::menutool {

enum class Severity { kError, kWarning, kNote };

// A problem of a menu file: the line it stands on, what is wrong and how to mend it, in words
// (UTF-8).
struct Problem {
  int line = 0;
  Severity severity = Severity::kError;
  std::string what;
  std::string fix;
};

// The problems of a menu file's bytes, in line order. Errors are what stops veltro from
// loading the menu or from running an item; warnings are what veltro shows, edits or saves
// otherwise than the file holds it (texts longer than their field, lines it never reads, bytes
// it drops, UTF-8 text); notes are what works but may surprise (a command longer than its box,
// which runs whole).
std::vector<Problem> CheckMenuFile(std::string_view fileBytes);

bool HasErrors(const std::vector<Problem>& problems);

}  // namespace veltro::menutool
