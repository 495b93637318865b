#include "batch/batch_parameters.h"

#include "batch/batch_text.h"

namespace veltro::batch {

Text ExpandParameters(std::string_view line, const std::vector<Text>& parameters) {
  Text expanded;
  expanded.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    if (line[i] != '%' || (next != '%' && (next < '0' || next > '9'))) {
      expanded += line[i];
      continue;
    }
    ++i;
    if (next == '%') {
      expanded += '%';
    } else if (const auto index = static_cast<size_t>(next - '0'); index < parameters.size()) {
      expanded += parameters[index];
    }
  }
  return expanded;
}

std::vector<Text> BatchParameters(std::string_view name, std::string_view rest) {
  std::vector<Text> parameters{Text(name)};
  for (auto split = SplitWord(rest); !split.word.empty(); split = SplitWord(split.rest)) {
    parameters.emplace_back(split.word);
  }
  return parameters;
}

}  // namespace veltro::batch
