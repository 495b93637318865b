#include "support/scripted_platform.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <utility>
#include <variant>

namespace veltro::testing {

std::filesystem::path HostName(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

// A folder of a random name that did not exist before, made with the standard library alone so
// that the tests run on every host.
TemporaryFolder::TemporaryFolder() {
  constexpr int kAttempts = 100;
  std::random_device random;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const auto candidate = std::filesystem::temp_directory_path() /
                           ("veltro-test-" + std::to_string(random()) + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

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
    if (auto* key = std::get_if<Key>(&input)) return std::move(*key);
  }
}

platform::Input ScriptedPlatform::WaitInput() {
  if (inputs_.empty()) {
    throw ScriptExhausted("the key script ran out: the code under test waited for one more key");
  }
  platform::Input input = std::move(inputs_.front());
  inputs_.pop_front();
  return input;
}

int ScriptedPlatform::Count(const std::string& sound) const {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
}

void ScriptedPlatform::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(folder() / HostName(name), std::ios::binary);
  out << bytes;
}

std::string ScriptedPlatform::ReadFile(const std::string& name) const {
  std::ifstream in(folder() / HostName(name), std::ios::binary);
  if (!in) throw std::runtime_error("no file " + name + " in the test folder");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ScriptedPlatform::HasFile(const std::string& name) const {
  return std::filesystem::exists(folder() / HostName(name));
}

}  // namespace veltro::testing
