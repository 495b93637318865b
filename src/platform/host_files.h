#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/byte_buffer.h"

namespace veltro::platform {

// The pieces the portable part of HostFiles shares with the host's implementation of it.

// The file a replacement writes: the one a symbolic link points to, else the path itself.
std::filesystem::path ReplacedFile(const std::filesystem::path& path);

// The companion lock file of the file at `path`, "NAME.lock" beside it: where the host's lock
// lies when the file itself cannot carry it (on Windows always, on POSIX where flock fails).
std::filesystem::path CompanionLockFile(const std::filesystem::path& path);

// Reads up to `wanted` bytes of an opened file into `into` and returns how many, 0 at its end;
// a failure stops the program.
using ReadSome = std::function<size_t(char* into, size_t wanted)>;
// The whole content of an opened file of `size` bytes (0 when the host cannot tell): one read
// into a buffer of that size, and on to the file's end should it grow meanwhile.
ByteBuffer ReadToEnd(size_t size, const ReadSome& readSome);

// The size of the pieces in which Holds reads a file.
inline constexpr size_t kComparedPiece = size_t{1} << 20;

// Whether the pieces that `readSome` reads of an opened file, up to its end, are `bytes`.
bool ReadsAs(std::string_view bytes, const ReadSome& readSome);

// Removes, in `folder`, the temporary files of replacements whose process no longer runs.
// Each host implements it: its temporary names carry the host's process ids.
void RemoveLeftTemporariesIn(const std::filesystem::path& folder);

}  // namespace veltro::platform
