#pragma once

#include <functional>
#include <memory>
#include <optional>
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

// What a check of a menu file found, in numbers.
struct CheckSummary {
  int count = 0;  // the items the count line gives
  size_t errors = 0;
  size_t warnings = 0;
  size_t notes = 0;
};

using ProblemSink = std::function<void(const Problem&)>;

// What a check needs besides the lines.
struct CheckContext {
  // The menu file as the user named it (UTF-8): the fixes name it so, to be run as they stand.
  std::string shownName;
  // Asked for each sub-menu command that names a file inside the menu's folder, with the line
  // and the item it stands on: the problem when that sub-menu's menu file is missing. Unset,
  // sub-menu files are not looked for.
  std::function<std::optional<Problem>(int line, int item, std::string_view command)>
      missingSubmenu;
};

// Checks the lines of a menu file given one at a time, in file order, as veltro's reader takes
// them. Each problem goes to the sink as soon as it is found, in line order; nothing of the
// lines is kept, so a check takes no memory that grows with the file.
class MenuLinesCheck {
 public:
  // `lineCount`: all the lines that will be given. `utf8Text`: whether the file's bytes are
  // UTF-8 text as a whole (IsUtf8Text), whose lines are then looked at for UTF-8; in a CP437
  // file, such as one of box characters, two bytes may look like UTF-8 by chance.
  MenuLinesCheck(const CheckContext& context, int lineCount, bool utf8Text, ProblemSink sink);
  ~MenuLinesCheck();
  MenuLinesCheck(const MenuLinesCheck&) = delete;
  MenuLinesCheck& operator=(const MenuLinesCheck&) = delete;

  // A problem that the bytes of the file show rather than its lines, on the line that is given
  // next (or, after the last, on the line after it).
  void Add(Problem problem);
  void Line(std::string_view text);
  // After the last line: what the file lacks.
  void End();
  // The count and the problems found so far.
  CheckSummary summary() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace veltro::menutool
