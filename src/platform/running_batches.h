#pragma once

#include <filesystem>
#include <vector>

namespace veltro::platform {

// The environment variable in which veltro-batch tells the programs it starts which batch files
// it is running: their host paths, one per line (a line end is the one character that host
// paths in practice never hold).
inline constexpr const char* kRunningBatchesVariable = "VELTRO_RUNNING_BATCHES";
inline constexpr char kRunningBatchesSeparator = '\n';

// The environment variable in which veltro-batch names the private folder of its run: the
// folder that stands for veltro's current folder there. When it is set, veltro writes and
// deletes its batch files (the launch batch, the sub-menu loop batches) under it, at the same
// relative names and with the same bytes, so that two loops on one menu folder never see each
// other's batches and a folder the user cannot write still launches. Menu files stay where
// they are.
inline constexpr const char* kBatchFolderVariable = "VELTRO_BATCH_FOLDER";

// The host paths that the variable lists now; none when it is not set.
std::vector<std::filesystem::path> RunningBatches();

}  // namespace veltro::platform
