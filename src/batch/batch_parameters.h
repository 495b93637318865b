#pragma once

#include <string_view>
#include <vector>

#include "platform/text.h"

namespace veltro::batch {

// The line as DOS reads it before it runs: %0 to %9 replaced by the batch's name as it was
// called and its parameters (nothing for one it was not given), %% by one percent sign. Every
// other percent sign stays as it is.
Text ExpandParameters(std::string_view line, const std::vector<Text>& parameters);

// The parameters of a batch called as `name` followed by `rest`: the name, then each word of
// the rest, split at blanks and tabs.
std::vector<Text> BatchParameters(std::string_view name, std::string_view rest);

}  // namespace veltro::batch
