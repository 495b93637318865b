#pragma once

#include <string>
#include <string_view>

#include "menutool/chunk_writer.h"

namespace veltro::menutool {

// The two ways veltro-menu mends the line ends of a menu file: crlf mends only them, import
// also converts UTF-8 text to CP437.
enum class LineEndMend { kCrLf, kImport };

// The command line, in quotes, that mends the line ends of the menu file `shownName` (as the
// user named it) in place.
std::string LineEndFix(LineEndMend mend, std::string_view shownName);

// The number of line ends in the bytes that are not CR LF.
size_t LoneLineEnds(std::string_view bytes);

// Writes the bytes with every line end made CR LF: a LF that no CR comes before, and a CR that
// no LF follows, become CR LF; every other byte stays as it is.
void MendLineEnds(std::string_view bytes, ChunkWriter& out);

}  // namespace veltro::menutool
