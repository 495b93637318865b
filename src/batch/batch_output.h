#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "batch/batch_frame.h"
#include "batch/batch_parse.h"

namespace veltro::batch {

// The host file that the redirection FILE names: a DOS name on a drive (an existing file found
// in either case, a new one in the folder its path names), or a host path when it holds a "/".
// Nothing when its folder is not there.
std::optional<std::filesystem::path> RedirectionFile(const DriveMap& drives, const Text& name);

// "> FILE" or ">> FILE" after a built-in (`parts` as ParseEcho splits its text): writes `bytes`,
// as they are, to the file, which replaces one of that name or is appended to. FILE is a DOS
// name on a drive (an existing file found in either case), or a host path when it holds a "/".
// A failure is told, naming the file.
void WriteToRedirection(BatchFrame& frame, const EchoParts& parts, std::string_view bytes);

}  // namespace veltro::batch
