#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace veltro::menutool {

inline constexpr int kProblemStatus = 1;
inline constexpr int kUsageStatus = 2;

// Runs veltro-menu on its arguments (the program's name left out); "-" as the text of import
// is standard input. Returns the exit status: 0, kProblemStatus for a menu with errors or a
// file that cannot be read or written, kUsageStatus for a wrong command line.
int RunMenuTool(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace veltro::menutool
