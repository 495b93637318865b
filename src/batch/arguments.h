#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace veltro::batch {

inline constexpr const char* kUsage =
    "usage: veltro-batch [--drive LETTER=FOLDER]... [--no-pause-on-error] FILE.BAT [PARAMETER]...";

// The command line of veltro-batch: drives mapped to folders, the batch file to run and its
// parameters (%1 to %9), and the options.
struct BatchArguments {
  std::vector<std::pair<char, std::filesystem::path>> drives;
  std::string batchFile;
  std::vector<std::string> parameters;
  bool pauseOnError = true;
  bool help = false;
  bool version = false;
  // What does not fit, when something does not; empty otherwise.
  std::string error;
};

// Options may stand anywhere, "--" ends them; the first other word is the batch file, the
// words after it its parameters.
BatchArguments ParseArguments(const std::vector<std::string>& arguments);

}  // namespace veltro::batch
