#pragma once

#include <filesystem>
#include <vector>

namespace veltro::platform {

// The environment variable in which veltro-batch tells the programs it starts which batch files
// it is running: their host paths, one per line (a line end is the one character that host
// paths in practice never hold).
inline constexpr const char* kRunningBatchesVariable = "VELTRO_RUNNING_BATCHES";
inline constexpr char kRunningBatchesSeparator = '\n';

// The host paths that the variable lists now; none when it is not set.
std::vector<std::filesystem::path> RunningBatches();

}  // namespace veltro::platform
