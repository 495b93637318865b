#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace veltro::batch {

// The bytes of a batch file up to its end-of-file character (26), if it has one; nothing when
// the file cannot be read.
std::optional<std::string> ReadBatchFile(const std::filesystem::path& file);

// The line that starts at `offset`, without its CR LF (or lone LF); `offset` moves past it.
// Nothing when `offset` is at the end.
std::optional<Text> NextLine(std::string_view bytes, size_t& offset);

// Where the line after the label line ":label" starts (labels in either case); nothing when the
// batch has no such label.
std::optional<size_t> FindLabel(std::string_view bytes, std::string_view label);

// The label that a label line (":name ...") names; nothing for any other line.
std::optional<std::string_view> LabelOf(std::string_view line);

}  // namespace veltro::batch
