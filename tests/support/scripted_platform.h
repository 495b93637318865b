#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace veltro::testing {

// Thrown when the code under test asks for a key the script does not have.
struct ScriptExhausted : std::logic_error {
  using std::logic_error::logic_error;
};

// The console of unit tests: keys and mouse events from a script, the text screen to inspect
// and a log of the sounds ("bell", "tone"). The code under test is given its files on their
// own: a MemoryFiles, or a HostFolder's where the real file code is under test. As on a
// terminal, WaitKey drops the mouse events it comes to.
class ScriptedPlatform : public platform::Console {
 public:
  explicit ScriptedPlatform(std::vector<Key> keys = {});

  void AddKeys(const std::vector<Key>& keys);
  void AddInputs(const std::vector<platform::Input>& inputs);
  // The keys and mouse events of the script that were not asked for.
  size_t keysLeft() const { return inputs_.size(); }

  platform::TextScreen& screen() override { return screen_; }
  Key WaitKey() override;
  platform::Input WaitInput() override;
  void Bell() override { sounds.push_back("bell"); }
  void RefusalTone() override { sounds.push_back("tone"); }
  void ClearScreenForLaunch() override { clearedForLaunch = true; }
  void RestHiddenCursor(int row, int column) override { hiddenCursorRest = {row, column}; }

  int Count(const std::string& sound) const;

  std::vector<std::string> sounds;
  bool clearedForLaunch = false;
  std::optional<std::pair<int, int>> hiddenCursorRest;  // row, column

 private:
  platform::TextScreen screen_;
  std::deque<platform::Input> inputs_;
};

}  // namespace veltro::testing
