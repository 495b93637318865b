#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace veltro::batch {

inline constexpr const char* kUsage =
    "Usage: veltro-batch [--drive LETTER=FOLDER]... [--no-pause-on-error] FILE.BAT [PARAMETER]...\n"
    "       veltro-batch [--drive LETTER=FOLDER]... [--no-pause-on-error] MENU.mnu";

// The command line of veltro-batch: drives mapped to folders, the batch file to run and its
// parameters (%1 to %9), and the options.
struct BatchArguments {
  std::vector<std::pair<char, std::filesystem::path>> drives;
  std::string batchFile;
  // The file named is a menu file (NAME.mnu in any case), to run in the standard loop.
  bool menu = false;
  std::vector<std::string> parameters;
  bool pauseOnError = true;
  bool help = false;
  bool version = false;
  // What does not fit, when something does not; empty otherwise.
  std::string error;
};

// Options may stand anywhere, "--" ends them; "/?" is --help, and any other word that begins
// with "-" and is no option is refused. The first other word is the batch file, the words after
// it its parameters; a menu file takes none.
BatchArguments ParseArguments(const std::vector<std::string>& arguments);

}  // namespace veltro::batch
