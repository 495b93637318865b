/*
 * Builds the argument list from the process's own wide command line, not from the parameters, as
 * UTF-8 and without the program name.
 */
#include "platform/host_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/cp437.h"

namespace veltro::platform {

std::vector<std::string> HostArguments(int, char**) {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) {
    std::string utf8;
    for (const wchar_t* c = words[i]; *c != 0; ++c) AppendUtf8(utf8, static_cast<char32_t>(*c));
    arguments.push_back(std::move(utf8));
  }
  // One call frees the array and its strings together.
  LocalFree(words);
  return arguments;
}

}  // namespace veltro::platform
