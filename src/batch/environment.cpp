/*
 * Works directly on the process environment, so a change here is inherited by programs started
 * later. Lookup and setting first settle which host spelling a name in any case refers to, then
 * call the C library with that spelling. Listing splits the whole block into views, sorts them and
 * converts to CP437 only at the end.
 */
#include "batch/environment.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "batch/batch_text.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace veltro::batch {
namespace {

// Both views point into the strings of environ, so they hold only until the environment is next
// changed.
struct Variable {
  std::string_view name;
  std::string_view value;
};

std::vector<Variable> Variables() {
  std::vector<Variable> variables;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    // The first equals sign splits the entry: "A=B=C" gives the name A and the value "B=C".
    variables.push_back({text.substr(0, equals), text.substr(equals + 1)});
  }
  return variables;
}

// The host name of the variable that `name` stands for: its own, or that of one set in another
// case.
std::optional<std::string> HostName(const std::string& name) {
  // The exact spelling goes first, so with both Path and PATH set, asking for PATH does not give
  // Path.
  if (getenv(name.c_str()) != nullptr) return name;
  for (const Variable& variable : Variables()) {
    if (EqualsIgnoringCase(variable.name, name)) return std::string(variable.name);
  }
  return std::nullopt;
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return UpperCaseAscii(x) < UpperCaseAscii(y);
  });
}

}  // namespace

std::optional<Text> FindVariable(std::string_view name) {
  const auto hostName = HostName(ToHostText(name));
  if (!hostName) return std::nullopt;
  return platform::Utf8ToCp437(getenv(hostName->c_str()));
}

void SetVariable(std::string_view name, std::string_view value) {
  const std::string hostName = HostName(ToHostText(name)).value_or(ToHostText(name));
  if (value.empty()) {
    unsetenv(hostName.c_str());
  } else {
    setenv(hostName.c_str(), ToHostText(value).c_str(), 1);
  }
}

std::vector<Text> ListVariables() {
  std::vector<Variable> variables = Variables();
  // Names that differ only in case compare equal; the stable sort leaves them in environment
  // order.
  std::stable_sort(variables.begin(), variables.end(), [](const Variable& a, const Variable& b) {
    return LessIgnoringCase(a.name, b.name);
  });
  std::vector<Text> lines;
  for (const Variable& variable : variables) {
    lines.push_back(platform::Utf8ToCp437(std::string(variable.name)) + "=" +
                    platform::Utf8ToCp437(std::string(variable.value)));
  }
  return lines;
}

}  // namespace veltro::batch
