#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/stop.h"
#include "support/host_folder.h"

namespace veltro::testing {

// A folder of its own for each test, the Files of that folder, and what tests of Files look at.
// Names are UTF-8, as the host's names are written in the tests.
class FilesFixture : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Contents(const std::string& name) const;
  // The names in the folder, sorted.
  std::vector<std::string> Entries() const;
  // The stop that `operation` on `name` ends with; a failure of the test when there is none.
  platform::StopError StopOf(void (*operation)(const platform::Files&, const Text&),
                             const Text& name) const;

  TemporaryFolder folder_;
  platform::HostFiles files_{folder_.path()};
};

}  // namespace veltro::testing
