#pragma once

#include <filesystem>

namespace veltro::platform {

// The pieces the portable part of Files shares with the host's implementation of it.

// The file a replacement writes: the one a symbolic link points to, else the path itself.
std::filesystem::path ReplacedFile(const std::filesystem::path& path);

// Removes, in `folder`, the temporary files of replacements whose process no longer runs.
// Each host implements it: its temporary names carry the host's process ids.
void RemoveLeftTemporariesIn(const std::filesystem::path& folder);

}  // namespace veltro::platform
