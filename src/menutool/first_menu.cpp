#include "menutool/first_menu.h"

#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "store/menu_file.h"

namespace veltro::menutool {
namespace {

const std::vector<Text> kFirstMenuLines = {
    "* A menu of veltro. Lines in front of the count that begin with * are comments; veltro",
    "* drops them when it saves the menu. Then come six lines per item: the title (40",
    "* columns show), the command (30), and four help lines (75).",
    "1",
    "List the files of this folder",
    "ls -l; read x",
    "Shows the files of this folder, then waits for ENTER.",
    "",
    "Press F2 and then C to change this item, A to add one after it.",
    "",
};

}  // namespace

Text MenuFileNameFor(const std::string& name) {
  const Text upper = UpperCaseAscii(platform::Utf8ToCp437(name));
  return store::MenuFileName(store::EndsWithMenuFileExtension(upper)
                                 ? upper.substr(0, upper.size() - store::kMenuFileExtension.size())
                                 : upper);
}

std::string FirstMenuBytes() {
  return platform::CrLfLines(kFirstMenuLines);
}

}  // namespace veltro::menutool
