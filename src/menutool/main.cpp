// veltro-menu: checks, imports, exports and starts menu files. Usage: veltro-menu --help.
#include <iostream>

#include "menutool/menu_tool.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  veltro::platform::IgnoreFailedWriteSignals();
  return veltro::menutool::RunMenuTool({argv + 1, argv + argc}, std::cin, std::cout, std::cerr);
}
