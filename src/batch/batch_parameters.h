#pragma once

#include <string_view>
#include <vector>

#include "platform/text.h"

namespace veltro::batch {

// The line as DOS reads it before it runs: %0 to %9 replaced by the batch's name as it was
// called and its parameters (nothing for one it was not given), %NAME% by the variable's value
// (nothing for one that is not set), %% by one percent sign; a percent sign with no other one
// behind it is dropped.
Text ExpandParameters(std::string_view line, const std::vector<Text>& parameters);

// The parameters of a batch called as `name` followed by `rest`: the name, then each word of
// the rest, split at blanks and tabs, a word in double quotes kept whole with its quotes.
std::vector<Text> BatchParameters(std::string_view name, std::string_view rest);

}  // namespace veltro::batch
