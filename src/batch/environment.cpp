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

constexpr std::string_view kPathName = "PATH";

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

bool IsPath(std::string_view name) {
  return EqualsIgnoringCase(name, kPathName);
}

// The DOS PATH: the host's until SET PATH changes it; nothing when removed.
std::optional<Text>& DosPath() {
  static std::optional<Text> path = [] {
    const char* host = getenv(std::string(kPathName).c_str());
    return host == nullptr ? std::nullopt : std::optional<Text>(platform::Utf8ToCp437(host));
  }();
  return path;
}

}  // namespace

std::optional<Text> FindVariable(std::string_view name) {
  if (IsPath(name)) return DosPath();
  const auto hostName = HostName(ToHostText(name));
  if (!hostName) return std::nullopt;
  return platform::Utf8ToCp437(getenv(hostName->c_str()));
}

void SetVariable(std::string_view name, std::string_view value) {
  if (IsPath(name)) {
    DosPath() = value.empty() ? std::nullopt : std::optional<Text>(value);
    return;
  }
  const std::string hostName = HostName(ToHostText(name)).value_or(ToHostText(name));
  if (value.empty()) {
    unsetenv(hostName.c_str());
  } else {
    setenv(hostName.c_str(), ToHostText(value).c_str(), 1);
  }
}

std::vector<Text> ListVariables() {
  // The DOS PATH stands in for the host's.
  const std::optional<Text> dosPath = DosPath();
  std::vector<Variable> variables;
  for (const Variable& variable : Variables()) {
    if (!IsPath(variable.name)) variables.push_back(variable);
  }
  if (dosPath) variables.push_back({kPathName, *dosPath});
  std::stable_sort(variables.begin(), variables.end(), [](const Variable& a, const Variable& b) {
    return LessIgnoringCase(a.name, b.name);
  });
  std::vector<Text> lines;
  for (const Variable& variable : variables) {
    const Text value = IsPath(variable.name) ? Text(variable.value)
                                             : platform::Utf8ToCp437(std::string(variable.value));
    lines.push_back(platform::Utf8ToCp437(std::string(variable.name)) + "=" + value);
  }
  return lines;
}

}  // namespace veltro::batch
