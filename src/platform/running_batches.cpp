/*
 * Splits the value of one environment variable into paths, afresh at each call.
 */
#include "platform/running_batches.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace veltro::platform {

std::vector<std::filesystem::path> RunningBatches() {
  std::vector<std::filesystem::path> paths;
  const char* value = std::getenv(kRunningBatchesVariable);
  if (value == nullptr) return paths;
  std::string_view rest(value);
  while (!rest.empty()) {
    // Without a separator left, find gives npos; capped here, as npos + 1 would wrap to 0 and the
    // loop never end.
    const size_t end = std::min(rest.find(kRunningBatchesSeparator), rest.size());
    if (end > 0) paths.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return paths;
}

}  // namespace veltro::platform
