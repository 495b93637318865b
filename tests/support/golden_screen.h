#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_screen.h"

namespace veltro::testing {

// A whole screen as the user must see it, kept in a text file:
//
//   # comment lines begin with "#"
//   legend a = 7 on 1            one letter for each colour pair the screen uses
//   palette 1 = 8                optional: palette entries that must hold these colours
//   cursor 24 1 hidden           optional: where the cursor must be, and whether it shows
//   characters
//   |...80 characters...|        25 rows; the characters of code page 437 as UTF-8
//   attributes
//   |...80 letters...|           25 rows; the legend letter of each cell's colour pair
//
// The bars around each row keep trailing blanks visible and safe from editors.
struct GoldenScreen {
  std::vector<std::string> comments;  // the comment lines before "characters", "#" and all
  std::map<char, platform::ColourPair> legend;
  std::vector<std::pair<int, int>> palette;  // attribute, EGA colour
  std::optional<platform::Cursor> cursor;
  std::array<std::u32string, platform::kScreenRows> characters;
  std::array<std::string, platform::kScreenRows> attributes;
};

// Reads the format above; a malformed file throws std::runtime_error naming its line.
GoldenScreen ParseGoldenScreen(std::string_view text);
// Reads fixture `name` of the screens folder of the test fixtures.
GoldenScreen LoadGoldenScreen(const std::string& name);

// The file of `screen` in the format above, to replace the file `previous` was read from: its
// comments, its legend letters of the pairs still used, its palette entries and its cursor line
// stay, with what the screen holds now; a colour pair it lacks takes the first free letter.
std::string FormatGoldenScreen(const platform::TextScreen& screen, const GoldenScreen& previous);

// Every difference between `golden` and `screen`, readable: the rows that differ side by side,
// then each differing cell by row and column. Empty when the screen matches.
std::string GoldenScreenDifferences(const GoldenScreen& golden, const platform::TextScreen& screen);

// For EXPECT_TRUE: the screen matches fixture `name`, or the differences.
::testing::AssertionResult MatchesGoldenScreen(const platform::TextScreen& screen,
                                               const std::string& name);

}  // namespace veltro::testing
