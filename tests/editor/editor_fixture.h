#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_screen.h"
#include "screen/colours.h"
#include "store/menu.h"
#include "support/key_script.h"
#include "support/scripted_platform.h"

namespace veltro::editor::testing {

using veltro::testing::ScriptedPlatform;

const Text kMarker(1, store::SubmenuMarker);

// The scripted platform that also keeps the screen as it was at every wait for a key, and runs
// what another process does meanwhile at the waits it is given for.
class RecordingPlatform : public ScriptedPlatform {
 public:
  using ScriptedPlatform::ScriptedPlatform;

  Key WaitKey() override {
    if (const auto action = actionsAtWait_.find(screensAtWait.size());
        action != actionsAtWait_.end()) {
      action->second();
    }
    screensAtWait.push_back(screen());
    return ScriptedPlatform::WaitKey();
  }

  // Runs `action` at wait number `wait` (0 is the first), before its key is given.
  void AtWait(size_t wait, std::function<void()> action) {
    actionsAtWait_[wait] = std::move(action);
  }

  std::vector<platform::TextScreen> screensAtWait;

 private:
  std::map<size_t, std::function<void()>> actionsAtWait_;
};

// `count` characters of `row` from `column`, as the screen shows them.
inline Text ScreenText(const platform::TextScreen& screen, int row, int column, int count) {
  return screen.RowText(row).substr(static_cast<size_t>(column - 1), static_cast<size_t>(count));
}

// Whether every cell of row `row`, columns first to last, has these colours.
inline bool HasColours(const platform::TextScreen& screen, int row, int first, int last,
                       platform::ColourPair colours) {
  for (int column = first; column <= last; ++column) {
    if (screen.cell(row, column).colours != colours) return false;
  }
  return true;
}

// `text` cut or filled with blanks to `width`.
inline Text Fitted(const Text& text, int width) {
  Text fitted = text.substr(0, static_cast<size_t>(width));
  fitted.resize(static_cast<size_t>(width), ' ');
  return fitted;
}

// Item "X" of a test menu: title "X", command "X.EXE", help lines "X help 1" to "X help 4".
inline Text CommandOf(const Text& title) {
  return title + ".EXE";
}
inline store::HelpLines HelpOf(const Text& title) {
  return {title + " help 1", title + " help 2", title + " help 3", title + " help 4"};
}

// A menu MAIN as the reader leaves it, with the items named by `titles`.
inline store::Menu MenuOf(const std::vector<Text>& titles) {
  store::Menu model;
  model.menuName = "MAIN";
  for (const Text& title : titles) model.AppendItem({title, CommandOf(title), HelpOf(title)});
  return model;
}

inline std::vector<Text> NumberedTitles(int count) {
  std::vector<Text> titles;
  for (int item = 1; item <= count; ++item) titles.push_back("Item " + std::to_string(item));
  return titles;
}

}  // namespace veltro::editor::testing
