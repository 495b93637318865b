/*
 * Gives tests direct access to the fixture's folder through standard streams, apart from the
 * `Files` object under test, and catches the stop an operation ends with.
 */
#include "support/files_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace veltro::testing {

void FilesFixture::Write(const std::string& name, const std::string& bytes) const {
  // Binary mode keeps line ends as given; the temporary stream closes at the end of the statement,
  // so the bytes can be read back at once.
  std::ofstream(folder_.path() / HostName(name), std::ios::binary) << bytes;
}

std::string FilesFixture::Contents(const std::string& name) const {
  std::ifstream in(folder_.path() / HostName(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> FilesFixture::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    names.push_back(Utf8Name(entry.path().filename()));
  }
  // Directory iteration has no set order.
  std::sort(names.begin(), names.end());
  return names;
}

platform::StopError FilesFixture::StopOf(void (*operation)(const platform::Files&, const Text&),
                                         const Text& name) const {
  try {
    operation(files_, name);
  } catch (const platform::StopError& stop) {
    return stop;
  }
  ADD_FAILURE() << "no stop for " << name;
  // `ADD_FAILURE` does not leave the function, so a placeholder stop is returned.
  return platform::StopError(platform::Failure::kInternalError, "");
}

}  // namespace veltro::testing
