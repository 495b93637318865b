#include "menutool/first_menu.h"

#include <algorithm>
#include <vector>

#include "menutool/shell_quoted.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "store/menu_file.h"
#include "store/submenu_name.h"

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

Text MenuNameFor(const std::string& name) {
  // Upper-casing comes before the extension is cut, so "games.mnu" gives GAMES. One extension at
  // most is dropped.
  const Text upper = UpperCaseAscii(platform::Utf8ToCp437(name));
  return store::EndsWithMenuFileExtension(upper)
             ? upper.substr(0, upper.size() - store::kMenuFileExtension.size())
             : upper;
}

std::string MenuNameProblem(const Text& menuName) {
  if (menuName.empty()) return "the name is empty";
  const auto bad = std::find_if(menuName.begin(), menuName.end(), store::SubmenuNameCannotHold);
  if (bad == menuName.end()) return "";
  // Unsigned, because a CP437 byte above 127 can be negative as a char and would then pass for a
  // control character below.
  const unsigned char c = static_cast<unsigned char>(*bad);
  const std::string what = c == ' '  ? std::string("a blank")
                           : c < ' ' ? "the control character " + std::to_string(c)
                                     : "\"" + std::string(1, *bad) + "\"";
  return "the name holds " + what + ", which the name of a menu file cannot hold";
}

std::string StartHint(const Text& menuName) {
  const std::string name = platform::Cp437ToUtf8(menuName);
  const std::string fileName = platform::Cp437ToUtf8(store::MenuFileName(menuName));
  return "start it in its launcher loop with:\n  veltro-batch " + ShellQuoted(fileName) +
         "\nor show it once, without the loop, with:\n  veltro " + ShellQuoted(name) + "\n";
}

std::string FirstMenuBytes() {
  return platform::CrLfLines(kFirstMenuLines);
}

}  // namespace veltro::menutool
