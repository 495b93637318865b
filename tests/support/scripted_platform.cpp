#include "support/scripted_platform.h"

#include <algorithm>
#include <variant>

namespace veltro::testing {

ScriptedPlatform::ScriptedPlatform(std::vector<Key> keys) : inputs_(keys.begin(), keys.end()) {}

void ScriptedPlatform::AddKeys(const std::vector<Key>& keys) {
  inputs_.insert(inputs_.end(), keys.begin(), keys.end());
}

void ScriptedPlatform::AddInputs(const std::vector<platform::Input>& inputs) {
  inputs_.insert(inputs_.end(), inputs.begin(), inputs.end());
}

Key ScriptedPlatform::WaitKey() {
  for (;;) {
    platform::Input input = WaitInput();
    if (const auto* key = std::get_if<Key>(&input)) return *key;
  }
}

platform::Input ScriptedPlatform::WaitInput() {
  if (inputs_.empty()) {
    throw ScriptExhausted("the key script ran out: the code under test waited for one more key");
  }
  platform::Input input = inputs_.front();
  inputs_.pop_front();
  return input;
}

int ScriptedPlatform::Count(const std::string& sound) const {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
}

}  // namespace veltro::testing
