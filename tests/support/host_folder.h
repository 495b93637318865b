#pragma once

#include <filesystem>
#include <string>

#include "platform/files.h"

namespace veltro::testing {

// Test names of files are UTF-8; these carry them to and from the host's paths.
std::filesystem::path HostName(const std::string& utf8);
std::string Utf8Name(const std::filesystem::path& path);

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

// A temporary folder and the host's Files of it, for the tests of code that needs the real
// disk, with its files by host name, byte for byte.
class HostFolder {
 public:
  const std::filesystem::path& path() const { return folder_.path(); }
  const platform::HostFiles& files() const { return files_; }

  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;
  bool HasFile(const std::string& name) const;

 private:
  TemporaryFolder folder_;
  platform::HostFiles files_{folder_.path()};
};

}  // namespace veltro::testing
