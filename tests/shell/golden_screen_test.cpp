#include "support/golden_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shell/menu_shell.h"
#include "store/menu_file.h"
#include "support/key_script.h"
#include "support/memory_files.h"
#include "support/scripted_platform.h"

namespace veltro::shell {
namespace {

using testing::MatchesGoldenScreen;
using testing::ScriptedPlatform;

// Each folder of the screens fixtures is a case: the menu MAIN is started on its menu file
// (menu.mnu, or the demo menu of the examples folder that examples_menu names), the main loop
// runs over its keys, and the screen it then waits on must be expected.screen. A file "bells"
// holds how often the bell rang meanwhile, where that matters.
//
// The keys file holds one key a line: a key's name (Down, Up, F2, Esc; see kNamedKeys), a name
// with a count (Down*21), or ordinary keys typed in quotes ("axN"); "#" begins a comment line.
//
// When a change to the screen is intended, VELTRO_REWRITE_SCREENS=1 makes each case that
// differs write its expected.screen anew from what it shows (comments, legend letters, palette
// entries and cursor line kept); git diff then shows the change to review.
const std::filesystem::path kCases = std::filesystem::path(VELTRO_FIXTURES_DIR) / "screens";
constexpr const char* kRewriteVariable = "VELTRO_REWRITE_SCREENS";

struct NamedKey {
  std::string_view name;
  Key key;
};

const std::array kNamedKeys = {
    NamedKey{"Up", testing::kUpKey},     NamedKey{"Down", testing::kDownKey},
    NamedKey{"Left", testing::kLeftKey}, NamedKey{"Right", testing::kRightKey},
    NamedKey{"Home", testing::kHomeKey}, NamedKey{"End", testing::kEndKey},
    NamedKey{"F1", testing::kF1Key},     NamedKey{"F2", testing::kF2Key},
    NamedKey{"Tab", testing::kTabKey},   NamedKey{"Enter", testing::kEnterKey},
    NamedKey{"Esc", testing::kEscKey},
};

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The keys of one line of a keys file.
std::vector<Key> KeysOfLine(const std::string& line) {
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
    return testing::Typed(std::string_view(line).substr(1, line.size() - 2));
  }
  const size_t star = line.find('*');
  const std::string name = line.substr(0, star);
  const auto named = std::find_if(kNamedKeys.begin(), kNamedKeys.end(),
                                  [&name](const NamedKey& key) { return key.name == name; });
  const int times = star == std::string::npos ? 1 : std::stoi(line.substr(star + 1));
  if (named == kNamedKeys.end() || times < 1) {
    throw std::runtime_error("keys: cannot read the line \"" + line + "\"");
  }
  return std::vector<Key>(static_cast<size_t>(times), named->key);
}

std::vector<Key> KeysOf(const std::string& script) {
  std::vector<Key> keys;
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line.front() == '#') continue;
    const std::vector<Key> lineKeys = KeysOfLine(line);
    keys.insert(keys.end(), lineKeys.begin(), lineKeys.end());
  }
  return keys;
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kCases)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string MenuFileOf(const std::filesystem::path& folder) {
  if (std::filesystem::exists(folder / "examples_menu")) {
    std::string name = ReadWhole(folder / "examples_menu");
    name.erase(name.find_last_not_of("\r\n") + 1);
    return ReadWhole(std::filesystem::path(VELTRO_EXAMPLES_DIR) / name);
  }
  return ReadWhole(folder / "menu.mnu");
}

class GoldenScreenTest : public ::testing::Test {
 protected:
  // Starts the menu MAIN on the menu file of case `name` and runs the main loop over its keys,
  // until it waits for the key after them: the screen is then what the user sees.
  void Run(const std::string& name) {
    const std::filesystem::path folder = kCases / name;
    files_.Replace("MAIN.mnu", MenuFileOf(folder));
    model_.menuName = "MAIN";
    auto file = store::OpenMenuFile(files_, model_.menuName);
    highlight_ = StartUp(platform_, model_, file);
    platform_.AddKeys(KeysOf(ReadWhole(folder / "keys")));
    EXPECT_THROW(static_cast<void>(MainKeyLoop(platform_, files_, model_, highlight_)),
                 testing::ScriptExhausted);
  }

  const platform::TextScreen& screen() { return platform_.screen(); }

  ScriptedPlatform platform_;
  testing::MemoryFiles files_;
  browse::BrowseState highlight_;
  store::Menu model_;
};

class GoldenScreenCaseTest : public GoldenScreenTest,
                             public ::testing::WithParamInterface<std::string> {
 protected:
  // Writes the case's expected screen anew from the screen shown. A new file names its case,
  // the cursor and the palette entries that differ from the standard palette.
  void Rewrite(const std::filesystem::path& expected) {
    testing::GoldenScreen previous;
    previous.comments = {"# " + GetParam()};
    previous.cursor = screen().cursor();
    for (int entry = 0; entry < platform::kPaletteSize; ++entry) {
      const int colour = screen().palette(entry);
      if (colour != platform::kStandardPalette[static_cast<size_t>(entry)]) {
        previous.palette.emplace_back(entry, colour);
      }
    }
    if (std::filesystem::exists(expected))
      previous = testing::ParseGoldenScreen(ReadWhole(expected));
    std::ofstream(expected, std::ios::binary) << testing::FormatGoldenScreen(screen(), previous);
  }
};

TEST_P(GoldenScreenCaseTest, ShowsTheExpectedScreen) {
  Run(GetParam());
  const std::filesystem::path folder = kCases / GetParam();
  const char* rewrite = std::getenv(kRewriteVariable);
  if (rewrite != nullptr && *rewrite != '\0' &&
      (!std::filesystem::exists(folder / "expected.screen") ||
       !MatchesGoldenScreen(screen(), GetParam() + "/expected.screen"))) {
    Rewrite(folder / "expected.screen");
  }
  EXPECT_TRUE(MatchesGoldenScreen(screen(), GetParam() + "/expected.screen"));
  if (std::filesystem::exists(folder / "bells")) {
    EXPECT_EQ(platform_.Count("bell"), std::stoi(ReadWhole(folder / "bells")));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreenCaseTest, ::testing::ValuesIn(CaseNames()),
                         [](const auto& info) { return info.param; });

// The comparison itself: a screen that differs must be reported where it differs, and a
// rewritten file must read back as the screen it was written from.

class GoldenScreenComparisonTest : public GoldenScreenTest {
 protected:
  void SetUp() override { Run("three_items_startup"); }
  platform::TextScreen& display() { return platform_.screen(); }
  std::string Differences() {
    return testing::GoldenScreenDifferences(
        testing::LoadGoldenScreen("three_items_startup/expected.screen"), screen());
  }
};

TEST_F(GoldenScreenComparisonTest, AChangedCharacterIsReportedByRowAndColumn) {
  display().SetColours({0, 7});
  display().Locate(4, 3, false);
  display().Write("X");
  const std::string report = Differences();
  EXPECT_NE(report.find("row 4 characters"), std::string::npos) << report;
  EXPECT_NE(report.find("row 4, column 3: expected 'G' in 0 on 7, actual 'X'"), std::string::npos)
      << report;
  EXPECT_EQ(report.find("attributes"), std::string::npos) << report;
}

TEST_F(GoldenScreenComparisonTest, AChangedColourIsReportedWithBothPairs) {
  display().SetColours({7, 4});
  display().Locate(21, 76, false);
  display().Write(" ");
  const std::string report = Differences();
  EXPECT_NE(report.find("row 21 attributes"), std::string::npos) << report;
  EXPECT_NE(
      report.find("row 21, column 76: expected ' ' in 0 on 3, actual ' ' (code 32) in 7 on 4"),
      std::string::npos)
      << report;
}

TEST_F(GoldenScreenComparisonTest, APaletteEntryAndTheCursorAreCompared) {
  display().SetPalette(6, 27);
  display().Locate(5, 5, true);
  const std::string report = Differences();
  EXPECT_NE(report.find("palette entry 6: expected 7, actual 27"), std::string::npos) << report;
  EXPECT_NE(report.find("cursor: expected 24 1 hidden, actual 5 5 visible"), std::string::npos)
      << report;
}

TEST_F(GoldenScreenComparisonTest, ABlankScreenDiffersInManyCellsAndTheListIsCut) {
  display().SetColours({7, 1});
  display().Clear();
  EXPECT_NE(Differences().find("more differing cells"), std::string::npos) << Differences();
}

TEST_F(GoldenScreenComparisonTest, ARewriteOfAnUnchangedScreenIsTheFileItself) {
  const std::string file = ReadWhole(kCases / "three_items_startup" / "expected.screen");
  EXPECT_EQ(testing::FormatGoldenScreen(screen(), testing::ParseGoldenScreen(file)), file);
}

TEST_F(GoldenScreenComparisonTest, ARewriteKeepsTheHeaderAndGivesANewColourAFreeLetter) {
  display().SetColours({14, 2});
  display().Locate(1, 1, false);
  display().Write("Z");
  display().SetPalette(6, 27);
  const testing::GoldenScreen previous =
      testing::LoadGoldenScreen("three_items_startup/expected.screen");
  const std::string text = testing::FormatGoldenScreen(screen(), previous);
  const testing::GoldenScreen rewritten = testing::ParseGoldenScreen(text);
  EXPECT_EQ(testing::GoldenScreenDifferences(rewritten, screen()), "");
  EXPECT_EQ(rewritten.comments, previous.comments);
  for (const auto& [letter, pair] : previous.legend) EXPECT_EQ(rewritten.legend.at(letter), pair);
  EXPECT_EQ(rewritten.legend.size(), previous.legend.size() + 1);
  EXPECT_NE(text.find("palette 6 = 27\n"), std::string::npos) << text;
}

TEST(GoldenScreenFormatTest, MalformedFilesAreRefusedWithTheirLine) {
  const std::string header = "legend a = 7 on 1\ncharacters\n";
  const std::string blankRow = "|" + std::string(80, ' ') + "|\n";
  const std::string shortRow = "|" + std::string(79, ' ') + "|\n";
  std::string rows;
  for (int row = 1; row <= 25; ++row) rows += blankRow;
  std::string letters;
  for (int row = 1; row <= 25; ++row) letters += "|" + std::string(80, 'a') + "|\n";

  EXPECT_NO_THROW(testing::ParseGoldenScreen(header + rows + "attributes\n" + letters));
  EXPECT_THROW(testing::ParseGoldenScreen(header + shortRow + rows), std::runtime_error);
  EXPECT_THROW(testing::ParseGoldenScreen(header + rows + "attributes\n" + rows),
               std::runtime_error);
  EXPECT_THROW(testing::ParseGoldenScreen(header + rows), std::runtime_error);
  EXPECT_THROW(testing::ParseGoldenScreen("legend a = 7 of 1\n"), std::runtime_error);
}

}  // namespace
}  // namespace veltro::shell
