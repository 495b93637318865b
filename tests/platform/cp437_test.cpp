/*
 * Checks the mapping between CP437 codes, Unicode characters and UTF-8 text. Single codes go
 * through Cp437ToUnicode and UnicodeToCp437, whole strings through Cp437ToUtf8 and Utf8ToCp437,
 * and the two UTF-8 helpers are tested alone. Codes show as glyphs even in the control range, so
 * the way back accepts both the glyph and the control character.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace veltro::platform {
namespace {

TEST(Cp437, EveryCodeButZeroRoundTripsThroughUnicodeAndUtf8) {
  std::string allCodes;
  // Starts at 1 because code 0 shows as a blank, and a blank maps back to 32.
  for (int code = 1; code < 256; ++code) {
    const auto byte = static_cast<unsigned char>(code);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(byte)), byte) << code;
    allCodes += static_cast<char>(byte);
  }
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(allCodes)), allCodes);
}

TEST(Cp437, CodeZeroShowsAsABlank) {
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(UnicodeToCp437(U' '), ' ');
}

TEST(Cp437, NoCodeShowsAsAControlCharacter) {
  std::set<char32_t> glyphs;
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = Cp437ToUnicode(static_cast<unsigned char>(code));
    EXPECT_GE(glyph, U' ') << code;
    // U+007F to U+009F are control characters as well, though they lie above the blank.
    EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << code;
    glyphs.insert(glyph);
  }
  EXPECT_EQ(glyphs.size(), 255u) << "two codes share a glyph";
}

TEST(Cp437, TheCodesTheMenuDrawsWithHaveTheirGlyphs) {
  const std::vector<std::pair<int, char32_t>> glyphs = {
      {1, U'\u263A'},   {2, U'\u263B'},   {7, U'\u2022'},   {8, U'\u25D8'},   {9, U'\u25CB'},
      {10, U'\u25D9'},  {13, U'\u266A'},  {24, U'\u2191'},  {25, U'\u2193'},  {26, U'\u2192'},
      {27, U'\u2190'},  {31, U'\u25BC'},  {127, U'\u2302'}, {186, U'\u2551'}, {187, U'\u2557'},
      {188, U'\u255D'}, {200, U'\u255A'}, {201, U'\u2554'}, {205, U'\u2550'}, {224, U'\u03B1'},
      {255, U'\u00A0'}};
  for (const auto& [code, glyph] : glyphs) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<unsigned char>(code)), glyph) << code;
  }
  EXPECT_EQ(Cp437ToUtf8("\xc9\xcd\xbb"), "\u2554\u2550\u2557");
  EXPECT_EQ(Cp437ToUtf8("\x18\x19"), "\u2191\u2193");
}

// Code 10 is thus reached from two characters, U+000A here and its glyph U+25D9 in the round trip.
// U+007F has no such second way: code 127 is reached from U+2302.
TEST(Cp437, ControlCharactersMapToThemselves) {
  for (char32_t control = 0; control < 32; ++control) {
    EXPECT_EQ(UnicodeToCp437(control), static_cast<unsigned char>(control));
  }
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(0x7F), std::nullopt);
}

TEST(Cp437, MalformedUtf8BecomesTheReplacement) {
  struct Case {
    std::string utf8;
    std::string cp437;
  };
  const std::vector<Case> cases = {
      {"a\x80z", "a?z"},             // a lone continuation byte
      {"a\xc3", "a?"},               // cut off at the end
      {"\xc3z", "?z"},               // a lead byte without its continuation
      {"\xc0\xaf", "?"},             // an overlong '/'
      {"\xe0\x80\xaf", "?"},         // another overlong '/'
      {"\xed\xa0\x80", "?"},         // a surrogate
      {"\xf4\x90\x80\x80", "?"},     // past U+10FFFF
      {"\xf8\x88\x80\x80", "????"},  // five-byte forms do not exist
      {"\xe2\x82\xac", "?"},         // a good character CP437 lacks
      {"\xce\xb1.MNU", "\xe0.MNU"},
  };
  for (const auto& [utf8, cp437] : cases) EXPECT_EQ(Utf8ToCp437(utf8), cp437) << utf8;
  EXPECT_EQ(Utf8ToCp437("\x80", '_'), "_");
}

TEST(Cp437, Utf8SequenceLengthsFollowTheLeadByte) {
  const std::vector<std::pair<unsigned char, size_t>> lengths = {
      {0x00, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC2, 2}, {0xDF, 2},
      {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 0}, {0xFF, 0}};
  // The length comes from the bit pattern of the lead byte alone: 0xF7 gives 4 although no valid
  // character starts with it, and 0 marks a byte that cannot start one. The unary plus prints the
  // byte as a number.
  for (const auto& [lead, length] : lengths) EXPECT_EQ(Utf8SequenceLength(lead), length) << +lead;
}

TEST(Cp437, DecodeUtf8CharacterTakesExactlyOneWholeCharacter) {
  EXPECT_EQ(DecodeUtf8Character("\xf0\x9f\x98\x80"), U'\U0001F600');
  EXPECT_EQ(DecodeUtf8Character("\xef\xbf\xbf"), U'\uFFFF');
  EXPECT_EQ(DecodeUtf8Character("\xc2\x80"), U'\u0080');
  // Anything but one complete character gives no value: an empty text, two characters, a cut
  // sequence, or a spare continuation byte.
  EXPECT_EQ(DecodeUtf8Character(""), std::nullopt);
  EXPECT_EQ(DecodeUtf8Character("ab"), std::nullopt);
  EXPECT_EQ(DecodeUtf8Character("\xce"), std::nullopt);
  EXPECT_EQ(DecodeUtf8Character("\xce\xb1\xb1"), std::nullopt);
}

}  // namespace
}  // namespace veltro::platform
