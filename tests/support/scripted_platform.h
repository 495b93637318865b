#pragma once

#include <deque>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"

namespace veltro::testing {

// Test names of files are UTF-8; these carry them to and from the host's paths.
std::filesystem::path HostName(const std::string& utf8);
std::string Utf8Name(const std::filesystem::path& path);

// Thrown when the code under test asks for a key the script does not have.
struct ScriptExhausted : std::logic_error {
  using std::logic_error::logic_error;
};

// A temporary folder, removed with everything in it when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Holds the folder so that it exists before the platform's files are set up on it.
struct TemporaryFolderHolder {
  TemporaryFolder temporaryFolder;
};

// The platform of unit tests: keys and mouse events from a script, the text screen to inspect,
// a log of the sounds ("bell", "tone"), and files in a temporary folder of its own, which the
// code under test is given on their own. As on a
// terminal, WaitKey drops the mouse events it comes to.
class ScriptedPlatform : private TemporaryFolderHolder, public platform::Platform {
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

  int Count(const std::string& sound) const;
  const std::filesystem::path& folder() const { return temporaryFolder.path(); }
  const platform::HostFiles& files() const { return files_; }
  // Files of the temporary folder by host name, byte for byte.
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;
  bool HasFile(const std::string& name) const;

  std::vector<std::string> sounds;
  bool clearedForLaunch = false;

 private:
  platform::TextScreen screen_;
  platform::HostFiles files_{temporaryFolder.path()};
  std::deque<platform::Input> inputs_;
};

}  // namespace veltro::testing
