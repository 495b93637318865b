#include "menutool/menu_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

#include "support/host_folder.h"

namespace veltro::menutool {
namespace {

namespace fs = std::filesystem;

// veltro-menu run in a temporary folder of its own.
class MenuToolTest : public ::testing::Test {
 protected:
  // previous_ is read before the body changes the directory, and folder_ is declared ahead of it,
  // so the folder already exists when the body runs.
  MenuToolTest() : previous_(fs::current_path()) { fs::current_path(folder_.path()); }
  // The body runs before the members are destroyed, so the process has left the temporary folder
  // by the time folder_ goes; some hosts refuse to remove a current directory.
  ~MenuToolTest() override { fs::current_path(previous_); }

  int Run(const std::vector<std::string>& arguments, const std::string& input = "") {
    std::istringstream in(input);
    // Emptied on each run, so a test sees the output of its latest Run alone and must use or copy
    // out_ before the next one.
    out_.str("");
    err_.str("");
    return RunMenuTool(arguments, in, out_, err_);
  }

  static void Write(const fs::path& path, const std::string& bytes) {
    // Binary mode keeps CR LF and LF as given on every host. The stream is a temporary that closes
    // at the end of this statement, so the bytes are in the file before the next Run opens it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, not as a failure.
  static std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  testing::TemporaryFolder folder_;
  fs::path previous_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(MenuToolTest, NewWritesAFirstMenuThatChecksCleanAndNeverReplacesOne) {
  EXPECT_EQ(Run({"new", "main"}), 0) << err_.str();
  EXPECT_EQ(out_.str(),
            "wrote MAIN.mnu; start it in its launcher loop with:\n  veltro-batch 'MAIN.mnu'\n"
            "or show it once, without the loop, with:\n  veltro 'MAIN'\n");
  EXPECT_EQ(Run({"check", "MAIN.mnu"}), 0);
  EXPECT_EQ(out_.str(), "MAIN.mnu: 1 item, no problems\n");

  // Different content goes in first, so that an overwrite by the refused command would show.
  // "Main.mnu" leads to the same MAIN.mnu as "main" did: the name is put in capitals and the
  // extension is not doubled.
  Write("MAIN.mnu", "1\r\nMine\r\n");
  EXPECT_EQ(Run({"new", "Main.mnu"}), kProblemStatus);
  EXPECT_NE(err_.str().find("MAIN.mnu exists already"), std::string::npos) << err_.str();
  EXPECT_EQ(Read("MAIN.mnu"), "1\r\nMine\r\n");
}

TEST_F(MenuToolTest, NewNamesASubmenuWithAlpha) {
  EXPECT_EQ(Run({"new", "tools\u03B1\u03B1"}), 0) << err_.str();
  EXPECT_TRUE(fs::exists("TOOLS\u03B1\u03B1.mnu"));
}

TEST_F(MenuToolTest, NewQuotesTheNameForTheShell) {
  EXPECT_EQ(Run({"new", "it's"}), 0) << err_.str();
  // A single quote cannot be escaped inside single quotes, so the shell text closes them, adds \'
  // and opens them again: IT'S becomes 'IT'\''S'.
  EXPECT_NE(out_.str().find("  veltro-batch 'IT'\\''S.mnu'\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("  veltro 'IT'\\''S'\n"), std::string::npos) << out_.str();
  // After "--" the word -x is taken as a name; without it, a leading dash marks an option.
  EXPECT_EQ(Run({"new", "--", "-x"}), 0) << err_.str();
  EXPECT_TRUE(fs::exists("-X.mnu"));
}

TEST_F(MenuToolTest, NewRefusesANameThatNoDosFileNameHolds) {
  // Each name is paired with a part of the message expected for it. ".mnu" is refused for its dot
  // and not as an empty name, and "a.b.mnu" because a dot remains besides the one of the
  // extension.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"", "the name is empty"},
      {".mnu", "holds \".\""},
      {"a b", "holds a blank"},
      {" ", "holds a blank"},
      {"a.b", "holds \".\""},
      {".", "holds \".\""},
      {"a.b.mnu", "holds \".\""},
      {"Q%0", "holds \"%\""},
      {"a/b", "holds \"/\""},
      {"a\\b", "holds \"\\\""},
      {"a*", "holds \"*\""},
      {"tab\there", "holds the control character 9"},
      {"a\u20AC", "holds characters that CP437 lacks"}};
  for (const auto& [name, why] : refused) {
    EXPECT_EQ(Run({"new", name}), kUsageStatus) << name;
    EXPECT_NE(err_.str().find(why), std::string::npos) << name << ": " << err_.str();
    EXPECT_EQ(out_.str(), "") << name;
  }
  // Checked once after the loop: none of the refused names may have left a file.
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

TEST_F(MenuToolTest, ExportThenImportGivesBackTheSameBytes) {
  for (const auto& entry : fs::directory_iterator(VELTRO_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".mnu") continue;
    const std::string name = entry.path().filename().string();
    const std::string original = Read(entry.path());
    Write(name, original);
    ASSERT_EQ(Run({"export", name}), 0) << err_.str();
    // The export goes to standard output, so the test stores it as the file to import. menu.txt
    // and copy.mnu are reused for each example, which works because import, unlike new, replaces
    // an existing file.
    Write("menu.txt", out_.str());
    EXPECT_EQ(Run({"import", "menu.txt", "copy.mnu"}), 0) << err_.str();
    EXPECT_EQ(Read("copy.mnu"), original) << name;
  }
}

TEST_F(MenuToolTest, ImportWritesCrLfCp437AndAReportedErrorWritesNothing) {
  EXPECT_EQ(Run({"import", "-", "TOOLS.mnu"}, "1\nTools\nGAMES\u03B1\n\n\n\n\n"), 0) << err_.str();
  EXPECT_EQ(Read("TOOLS.mnu"), "1\r\nTools\r\nGAMES\xE0\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(out_.str(), "wrote TOOLS.mnu\n");

  EXPECT_EQ(Run({"import", "-", "TOOLS.mnu"}, "1\nT \u20AC\nls\u20AC\u65E5\n"), kProblemStatus);
  EXPECT_EQ(err_.str(),
            "-:2:3: error: \"\u20AC\" (U+20AC) has no CP437 character\n"
            "-:3:3: error: \"\u20AC\" (U+20AC) has no CP437 character\n"
            "-:3:4: error: \"\u65E5\" (U+65E5) has no CP437 character\n"
            "-: 3 characters a menu file cannot hold; nothing was written to TOOLS.mnu\n");
  EXPECT_EQ(Run({"import", "-", "TOOLS.mnu"}, "2\nT\nls\n"), kProblemStatus);
  EXPECT_NE(err_.str().find("-:4: error: the file ends in item 1"), std::string::npos)
      << err_.str();
  EXPECT_EQ(Read("TOOLS.mnu"), "1\r\nTools\r\nGAMES\xE0\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1) << "no temporary file is left";
}

TEST_F(MenuToolTest, CheckFailsOnErrorsOnlyAndNamesTheFileAndLine) {
  Write("LONG.mnu", "1\r\n" + std::string(50, 't') + "\r\nls\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(Run({"check", "LONG.mnu"}), 0);
  EXPECT_EQ(out_.str().rfind("LONG.mnu:2: warning: the title of item 1 is 50 characters", 0), 0u)
      << out_.str();
  Write("CMD.mnu", "1\r\nT\r\n" + std::string(40, 'c') + "\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(Run({"check", "CMD.mnu"}), 0);
  EXPECT_EQ(out_.str(),
            "CMD.mnu:3: note: the command of item 1 is 40 characters long; the box shows the "
            "first 30; the command runs whole\n"
            "    nothing to mend: an edit in the box keeps the characters behind it\n"
            "CMD.mnu: 1 item, 0 errors, 0 warnings, 1 note\n");
  Write("UNIX.mnu", "1\nT\nls\n\n\n\n\n");
  EXPECT_EQ(Run({"check", "UNIX.mnu"}), kProblemStatus);
  EXPECT_EQ(out_.str().rfind("UNIX.mnu:1: error: the line ends in LF alone\n", 0), 0u)
      << out_.str();
  EXPECT_EQ(Run({"check", "NONE.mnu"}), kProblemStatus);
  EXPECT_EQ(err_.str(), "veltro-menu: File not found (NONE.mnu): looked for in " +
                            fs::current_path().string() + "\n");
}

// check and export find a menu file by each name veltro finds it by; a miss names the nearest
// menu file, a folder says it is one.
TEST_F(MenuToolTest, EachSpellingOfAMenuFindsItsFileOrSuggestsIt) {
  fs::create_directories("menus");
  fs::create_directories("DIR.mnu");
  const std::string menu = "1\r\nT\r\nls\r\n\r\n\r\n\r\n\r\n";
  Write("MAIN.mnu", menu);
  Write("menus/Tools.mnu", menu);
  Write("MAIN.mnu.old", menu);
  const std::string here = fs::current_path().string();
  const std::vector<std::pair<std::string, std::string>> found = {
      {"MAIN", "MAIN.mnu"},
      {"main", "MAIN.mnu"},
      {"MAIN.mnu", "MAIN.mnu"},
      {"main.MNU", "MAIN.mnu"},
      {here + "/main", here + "/MAIN.mnu"},
      {"MENUS/tools", "menus/Tools.mnu"},
      {"MAIN.mnu.old", "MAIN.mnu.old"},
  };
  for (const auto& [name, file] : found) {
    EXPECT_EQ(Run({"check", name}), 0) << name << ": " << err_.str();
    EXPECT_EQ(out_.str(), file + ": 1 item, no problems\n") << name;
    EXPECT_EQ(Run({"export", name}), 0) << name << ": " << err_.str();
  }
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"mian", "File not found (mian.mnu): looked for in " + here + "; did you mean MAIN.mnu?"},
      {"menus/tols.mnu", "File not found (menus/tols.mnu): looked for in " + here +
                             "/menus; did you mean "
                             "menus/Tools.mnu?"},
      {"GAMES", "File not found (GAMES.mnu): looked for in " + here},
      {"none/MAIN", "Path not found (none/MAIN.mnu): looked for in " + here + "/none"},
      {"DIR", "Path/File access error (DIR.mnu): a folder, not a menu file"},
      {"DIR.mnu", "Path/File access error (DIR.mnu): a folder, not a menu file"},
  };
  for (const auto& [name, why] : refused) {
    for (const char* verb : {"check", "export"}) {
      EXPECT_EQ(Run({verb, name}), kProblemStatus) << verb << " " << name;
      EXPECT_EQ(err_.str(), "veltro-menu: " + why + "\n") << verb << " " << name;
    }
  }
}

// A CP437 menu with the sub-menu mark and box characters, as veltro saves it.
const std::string kCp437Menu =
    "1\r\n\xC9\xCD\xBB Tools \xE0\r\nTOOLS\xE0\r\n\xBA help\r\n\r\n\r\n\xC8\xCD\xBC\r\n";

std::string WithLineEnds(std::string bytes, const std::string& lineEnd) {
  for (size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + lineEnd.size())) {
    bytes.replace(at, 2, lineEnd);
  }
  return bytes;
}

TEST_F(MenuToolTest, ImportAndCrlfGiveBackTheCp437BytesWithCrLf) {
  struct Case {
    const char* name;
    std::string file;
  };
  std::string mixed = kCp437Menu;
  mixed.replace(mixed.find("\r\n"), 2, "\n");
  mixed.replace(mixed.rfind("\r\n"), 2, "\r");
  const std::vector<Case> cases = {{"lf", WithLineEnds(kCp437Menu, "\n")},
                                   {"cr", WithLineEnds(kCp437Menu, "\r")},
                                   {"mixed", mixed}};
  for (const Case& mended : cases) {
    Write("lf.mnu", mended.file);
    EXPECT_EQ(Run({"import", "lf.mnu", "lf.mnu"}), 0) << mended.name << ": " << err_.str();
    EXPECT_EQ(err_.str(), "lf.mnu: not UTF-8, so read as CP437, the DOS character set\n");
    EXPECT_EQ(Read("lf.mnu"), kCp437Menu) << mended.name;

    Write("lf.mnu", mended.file);
    EXPECT_EQ(Run({"crlf", "lf.mnu"}), 0) << mended.name << ": " << err_.str();
    EXPECT_EQ(out_.str().rfind("wrote lf.mnu: ", 0), 0u) << out_.str();
    EXPECT_EQ(Read("lf.mnu"), kCp437Menu) << mended.name;
  }
  // Only line ends change: NUL, byte 26 and whatever follows stay.
  const std::string odd = std::string("1\n\0T\x1A\r\r\n\n", 9);
  Write("odd.mnu", odd);
  EXPECT_EQ(Run({"crlf", "odd.mnu"}), 0) << err_.str();
  EXPECT_EQ(Read("odd.mnu"), std::string("1\r\n\0T\x1A\r\n\r\n\r\n", 12));
  EXPECT_EQ(out_.str(), "wrote odd.mnu: 3 line ends made CR LF\n");

  const auto stamp = fs::last_write_time("odd.mnu");
  EXPECT_EQ(Run({"crlf", "odd.mnu"}), 0);
  EXPECT_EQ(out_.str(), "odd.mnu: every line ends in CR LF already; nothing was written\n");
  EXPECT_EQ(fs::last_write_time("odd.mnu"), stamp);
}

TEST_F(MenuToolTest, CheckNamesTheMendThatFitsWithTheFileAsTyped) {
  fs::create_directory("my menus");
  Write("my menus/cp437.mnu", WithLineEnds(kCp437Menu, "\n"));
  Write("my menus/utf8.mnu", "1\nT\u2554\nls\n\n\n\n\n");
  Write("my menus/ascii.mnu", "1\nT\nls\n\n\n\n\n");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"my menus/cp437.mnu", "\"veltro-menu crlf 'my menus/cp437.mnu'\""},
      {"my menus/ascii.mnu", "\"veltro-menu crlf 'my menus/ascii.mnu'\""},
      {"my menus/utf8.mnu", "\"veltro-menu import 'my menus/utf8.mnu' 'my menus/utf8.mnu'\""}};
  for (const auto& [file, fix] : cases) {
    EXPECT_EQ(Run({"check", file}), kProblemStatus) << file;
    EXPECT_NE(out_.str().find("menu files need CR LF line ends: " + fix), std::string::npos)
        << out_.str();
  }
}

// A menu whose items lead to these sub-menus, in the order given.
std::string MenuOf(const std::vector<std::string>& commands) {
  std::string menu = std::to_string(commands.size()) + "\r\n";
  for (const std::string& command : commands) menu += "T\r\n" + command + "\r\n\r\n\r\n\r\n\r\n";
  return menu;
}

TEST_F(MenuToolTest, CheckFollowsEverySubmenuOnceAndWarnsOfAMissingFile) {
  fs::create_directory("m");
  Write("m/MAIN.mnu", MenuOf({"GONE\xE0", "tools\xE0", "TOOLS\xE0", "..\\UP\xE0"}));
  Write("m/Tools\u03B1\u03B1.mnu", MenuOf({"TOOLS\xE0", "MAIN\xE0", "A B\xE0"}));
  Write("m/MAIN\u03B1\u03B1.mnu", MenuOf({"ls"}));
  Write("UP\u03B1\u03B1.mnu", "not a menu");

  EXPECT_EQ(Run({"check", "m/MAIN.mnu"}), kProblemStatus);
  EXPECT_EQ(out_.str(),
            "m/MAIN.mnu:3: warning: the menu file m/GONE\u03B1\u03B1.mnu of the sub-menu of item 1 "
            "is missing: the item stops with \"File not found\"\n"
            "    make it with cd 'm' && veltro-menu new 'GONE\u03B1\u03B1'\n"
            "m/MAIN.mnu:21: error: the sub-menu command \"..\\UP\u03B1\" of item 4 climbs out of "
            "the menu's folder with \"..\", which veltro refuses\n"
            "    name the sub-menu with letters and digits followed by the mark \u03B1, such as "
            "TOOLS\u03B1\n"
            "m/MAIN.mnu: 1 error, 1 warning\n"
            "m/Tools\u03B1\u03B1.mnu:15: error: the sub-menu command \"A B\u03B1\" of item 3 holds "
            "a blank, which a DOS file name cannot hold\n"
            "    name the sub-menu with letters and digits followed by the mark \u03B1, such as "
            "TOOLS\u03B1\n"
            "m/Tools\u03B1\u03B1.mnu: 1 error, 0 warnings\n"
            "m/MAIN\u03B1\u03B1.mnu: 1 item, no problems\n");
  EXPECT_EQ(err_.str(), "");

  Write("GONE\u03B1\u03B1.mnu", MenuOf({"ls"}));
  EXPECT_EQ(Run({"check", "MAIN.mnu"}), kProblemStatus);
  fs::rename("m/MAIN.mnu", "MAIN.mnu");
  fs::create_directory("TOOLS\u03B1\u03B1.mnu");
  EXPECT_EQ(Run({"check", "MAIN.mnu"}), kProblemStatus);
  EXPECT_EQ(err_.str(), "veltro-menu: Path/File access error (TOOLS\u03B1\u03B1.mnu)\n");
  EXPECT_EQ(out_.str().rfind("MAIN.mnu:21: error: the sub-menu command", 0), 0u) << out_.str();
  EXPECT_NE(out_.str().find("GONE\u03B1\u03B1.mnu: 1 item, no problems\n"), std::string::npos)
      << out_.str();
}

struct OptionCase {
  std::vector<std::string> arguments;
  int status;
  // An empty string here means that the stream must stay empty, not that its content is ignored;
  // the same holds for err.
  const char* out;  // the start of standard output
  const char* err;  // the start of standard error
};

constexpr const char* kUsageStart = "Usage: veltro-menu check NAME.mnu\n";

TEST_F(MenuToolTest, OptionsAndAWrongCommandLine) {
  Write("MAIN.mnu", "1\r\nT\r\nls\r\n\r\n\r\n\r\n\r\n");
  Write("-x.mnu", "1\r\nT\r\nls\r\n\r\n\r\n\r\n\r\n");
  const std::vector<OptionCase> cases = {
      {{"--help"}, 0, kUsageStart, ""},
      {{"-h"}, 0, kUsageStart, ""},
      {{"/?"}, 0, kUsageStart, ""},
      {{"check", "MAIN.mnu", "--help"}, 0, kUsageStart, ""},
      {{"--version"}, 0, "veltro-menu " VELTRO_VERSION "\n", ""},
      {{"--bogus"}, kUsageStatus, "", "veltro-menu: unknown option --bogus\n\nUsage:"},
      {{"check", "--bogus", "MAIN.mnu"}, kUsageStatus, "", "veltro-menu: unknown option --bogus\n"},
      {{"-x.mnu", "check"}, kUsageStatus, "", "veltro-menu: unknown option -x.mnu\n"},
      {{"--bogus", "--help"}, kUsageStatus, "", "veltro-menu: unknown option --bogus\n"},
      {{"check", "--", "-x.mnu"}, 0, "-x.mnu: 1 item, no problems\n", ""},
      {{"--", "check", "MAIN.mnu"}, 0, "MAIN.mnu: 1 item, no problems\n", ""},
      {{"--", "--help"}, kUsageStatus, "", "veltro-menu: unknown command --help\n\nUsage:"},
      {{}, kUsageStatus, "", "veltro-menu: no command given\n\nUsage:"},
      {{"check"}, kUsageStatus, "", "veltro-menu: wrong command line\n\nUsage:"},
      {{"import", "a.txt"}, kUsageStatus, "", "veltro-menu: wrong command line\n"},
      {{"frobnicate", "x"}, kUsageStatus, "", "veltro-menu: unknown command frobnicate\n\n"},
      {{"chek", "MAIN.mnu"},
       kUsageStatus,
       "",
       "veltro-menu: unknown command chek; did you mean check?\n\nUsage:"},
      {{"Export"}, kUsageStatus, "", "veltro-menu: unknown command Export; did you mean export?"},
      {{"new main"}, kUsageStatus, "", "veltro-menu: unknown command 'new main'\n"},
  };
  for (const OptionCase& option : cases) {
    std::string shown;
    for (const std::string& argument : option.arguments) shown += " '" + argument + "'";
    EXPECT_EQ(Run(option.arguments), option.status) << shown;
    EXPECT_EQ(out_.str().rfind(option.out, 0), 0u) << shown << ": " << out_.str();
    EXPECT_EQ(err_.str().rfind(option.err, 0), 0u) << shown << ": " << err_.str();
    EXPECT_EQ(out_.str().empty(), *option.out == '\0') << shown;
    EXPECT_EQ(err_.str().empty(), *option.err == '\0') << shown;
  }
}

}  // namespace
}  // namespace veltro::menutool
