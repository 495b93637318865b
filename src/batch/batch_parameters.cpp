/*
 * Prepares a batch line and the parameter list that its %0 to %9 draw on. The line is walked once
 * and what is put in is not scanned again, so a percent sign inside a value stays.
 */
#include "batch/batch_parameters.h"

#include "batch/batch_text.h"
#include "batch/environment.h"

namespace veltro::batch {
namespace {

constexpr char kPercent = '%';

}  // namespace

Text ExpandParameters(std::string_view line, const std::vector<Text>& parameters) {
  if (line.find(kPercent) == std::string_view::npos) return Text(line);
  Text expanded;
  expanded.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != kPercent) {
      expanded += line[i];
      continue;
    }
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    if (next == kPercent) {
      expanded += kPercent;
      ++i;
    } else if (next >= '0' && next <= '9') {
      // Only one digit counts: with two entries, "%10" gives entry 1 and then "0", while "%5"
      // gives nothing.
      if (const auto index = static_cast<size_t>(next - '0'); index < parameters.size()) {
        expanded += parameters[index];
      }
      ++i;
    } else if (const size_t close = line.find(kPercent, i + 1); close != std::string_view::npos) {
      if (const auto value = FindVariable(line.substr(i + 1, close - i - 1))) expanded += *value;
      i = close;
    }
  }
  return expanded;
}

std::vector<Text> BatchParameters(std::string_view name, std::string_view rest) {
  std::vector<Text> parameters{Text(name)};
  // An empty word ends the list; "" in the line does not, as its two quotes are kept.
  for (auto split = SplitQuotedWord(rest); !split.word.empty();
       split = SplitQuotedWord(split.rest)) {
    parameters.emplace_back(split.word);
  }
  return parameters;
}

}  // namespace veltro::batch
