#include "menutool/menu_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "menutool/import_export.h"
#include "platform/files.h"

namespace veltro::menutool {
namespace {

TEST(MenuText, EveryByteALineCanHoldComesBackFromUtf8) {
  // Bytes 1 to 255; a CR is text only right after a LF that is text, so 13 follows 10.
  Text line;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte != 13 && byte != 26) line += static_cast<char>(byte);
    if (byte == 10) line += '\r';
  }
  const std::string file = platform::CrLfLines({"1", line, "TOOLS\xE0", "", "", "", ""});
  const std::string utf8 = Exported(file);
  EXPECT_EQ(utf8.find('\r'), std::string::npos);
  const ImportedLines imported = Imported(utf8);
  ASSERT_TRUE(imported.errors.empty()) << imported.errors.front().what;
  EXPECT_EQ(platform::CrLfLines(imported.lines), file);
}

TEST(MenuText, ExportShowsTheSubmenuMarkAsAlphaAndBoxCharactersAsThemselves) {
  EXPECT_EQ(Exported("TOOLS\xE0\r\n\xC9\xCD\xBB\r\n"), "TOOLS\u03B1\n\u2554\u2550\u2557\n");
}

struct ImportCase {
  const char* name;
  std::string utf8;
  std::vector<Text> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const ImportCase& import, std::ostream* out) {
  *out << import.name;
}

class ImportLinesTest : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportLinesTest, TurnsTheTextIntoCp437Lines) {
  const ImportedLines imported = Imported(GetParam().utf8);
  ASSERT_TRUE(imported.errors.empty()) << imported.errors.front().what;
  EXPECT_EQ(imported.lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ImportLinesTest,
    ::testing::Values(ImportCase{"LfLines", "1\nT\n", {"1", "T"}},
                      ImportCase{"CrLfLines", "1\r\nT\r\n", {"1", "T"}},
                      // A CR alone ends a line, as it does in a menu file.
                      ImportCase{"CrLines", "1\rT\r", {"1", "T"}},
                      ImportCase{"LoneCrInALine", "a\rb\r\r\nc\n", {"a", "b", "", "c"}},
                      ImportCase{"LfAndCrAsCharacters", "a\u25D9\u266Ab\n", {"a\n\rb"}},
                      // Bytes that are not UTF-8 are CP437 throughout, a byte order mark too.
                      ImportCase{"NotUtf8IsCp437",
                                 "T\xE0\xC9\xCD\xBB\n\xEF\xBB\xBF\xE9\xCE\n",
                                 {"T\xE0\xC9\xCD\xBB", "\xEF\xBB\xBF\xE9\xCE"}},
                      ImportCase{"NoLastLineEnd", "1\nT", {"1", "T"}},
                      ImportCase{"EmptyLinesKept", "a\n\n\nb\n", {"a", "", "", "b"}},
                      ImportCase{"ByteOrderMarkSkipped",
                                 "\xEF\xBB\xBF"
                                 "1\n",
                                 {"1"}},
                      ImportCase{"AlphaIsTheMark", "TOOLS\u03B1\n", {"TOOLS\xE0"}},
                      ImportCase{"TabKept", "a\tb\n", {"a\tb"}},
                      ImportCase{"Accents", "caf\u00E9 \u00C7\n", {"caf\x82 \x80"}},
                      ImportCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

// A character the text cannot give a menu file: where it stands, and a part of why.
struct RefusedCharacter {
  int line;
  int column;
  const char* what;
};

struct RefusedCase {
  const char* name;
  std::string utf8;
  std::vector<RefusedCharacter> refused;
};

void PrintTo(const RefusedCase& refused, std::ostream* out) {
  *out << refused.name;
}

class RefusedTextTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTextTest, NamesTheLineAndColumnOfEveryCharacterAMenuCannotHold) {
  const ImportedLines imported = Imported(GetParam().utf8);
  const auto& expected = GetParam().refused;
  ASSERT_EQ(imported.errors.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(imported.errors[i].line, expected[i].line);
    EXPECT_EQ(imported.errors[i].column, expected[i].column);
    EXPECT_NE(imported.errors[i].what.find(expected[i].what), std::string::npos)
        << imported.errors[i].what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedTextTest,
    ::testing::Values(
        RefusedCase{"NoCp437Character",
                    "1\nT\u00E9\u20AC\n",
                    {{2, 3, "\"\u20AC\" (U+20AC) has no CP437 character"}}},
        RefusedCase{"Cjk", "\u65E5", {{1, 1, "(U+65E5) has no CP437"}}},
        RefusedCase{"ArrowIsByte26", "a\u2192b", {{1, 2, "byte 26, which ends a menu file"}}},
        RefusedCase{"NoteIsACr", "\u266A", {{1, 1, "byte 13 (CR)"}}},
        RefusedCase{"Nul", std::string("a\0b", 3), {{1, 2, "NUL"}}},
        RefusedCase{"LfAtTheEnd", "a\u25D9\n", {{1, 2, "cannot end in the character of byte 10"}}},
        RefusedCase{"SeveralOnOneLine",
                    "T\u20AC\u20ACx\u65E5\n",
                    {{1, 2, "U+20AC"}, {1, 3, "U+20AC"}, {1, 5, "U+65E5"}}},
        RefusedCase{"OnSeveralLines",
                    "1\nT\u20AC\nls\u65E5\nok\n\u2192\n",
                    {{2, 2, "U+20AC"}, {3, 3, "U+65E5"}, {5, 1, "byte 26"}}},
        RefusedCase{"Cp437NulAndByte26",
                    std::string("\xE9\0\n\x1A", 4),
                    {{1, 2, "byte 0 is a NUL"}, {2, 1, "byte 26 is the character of byte 26"}}}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltro::menutool
