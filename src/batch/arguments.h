#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace veltro::batch {

inline constexpr const char* kUsage = "usage: veltro-batch [--drive LETTER=FOLDER]... FILE.BAT";

// The command line of veltro-batch: drives mapped to folders, and the batch file to run.
struct BatchArguments {
  std::vector<std::pair<char, std::filesystem::path>> drives;
  std::string batchFile;
  // What does not fit, when something does not; empty otherwise.
  std::string error;
};

BatchArguments ParseArguments(const std::vector<std::string>& arguments);

}  // namespace veltro::batch
