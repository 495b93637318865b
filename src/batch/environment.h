#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace veltro::batch {

// The environment as DOS's SET and %NAME% see it: names in any case, texts in CP437 (the
// host's UTF-8 turned back). PATH is the DOS PATH, kept apart from the host's: it starts as the
// host's PATH, and SET PATH changes it alone, so that the programs of the host, and those they
// start, still find theirs.

// The variable's value: the one of exactly this name, else the first whose name matches it
// ignoring case. Nothing when none is set.
std::optional<Text> FindVariable(std::string_view name);

// Sets the variable, under the spelling of one already set in another case; an empty value
// removes it. Programs started afterwards see it.
void SetVariable(std::string_view name, std::string_view value);

// "NAME=value" for every variable, by name ignoring case.
std::vector<Text> ListVariables();

}  // namespace veltro::batch
