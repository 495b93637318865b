#include "platform/posix/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace veltro::platform {
namespace {

// All the keys of a byte stream fed in one piece, with the cut-off rest taken as complete at
// the end, as the timeout does.
std::vector<Key> KeysOf(const std::string& bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  std::vector<Key> keys;
  while (auto key = decoder.Next()) keys.push_back(*key);
  if (decoder.HasPending()) keys.push_back(decoder.Flush());
  return keys;
}

Key Extended(int scanCode) {
  return ExtendedKey(scanCode);
}
Key Ordinary(int code) {
  return OrdinaryKey(code);
}

constexpr int kF3 = keys::kF1 + 2;
constexpr int kF4 = keys::kF1 + 3;
constexpr int kF5 = keys::kF1 + 4;
constexpr int kF6 = keys::kF1 + 5;
constexpr int kF9 = keys::kF1 + 8;

struct Spelling {
  const char* name;
  std::string bytes;
  Key key;
};

// Test names and failure messages show a spelling by its name.
void PrintTo(const Spelling& spelling, std::ostream* out) {
  *out << spelling.name;
}

class KeySpellings : public ::testing::TestWithParam<Spelling> {};

TEST_P(KeySpellings, DecodeToOneKey) {
  const Spelling& spelling = GetParam();
  const auto decoded = DecodeKey(spelling.bytes);
  ASSERT_TRUE(decoded.has_value()) << "incomplete";
  EXPECT_EQ(decoded->key, spelling.key);
  EXPECT_EQ(decoded->length, spelling.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Ordinary, KeySpellings,
    ::testing::Values(Spelling{"Tab", "\t", Ordinary(keys::kTab)},
                      Spelling{"CarriageReturn", "\r", Ordinary(keys::kEnter)},
                      Spelling{"LineFeed", "\n", Ordinary(keys::kEnter)},
                      Spelling{"Delete127", "\x7f", Ordinary(keys::kBackspace)},
                      Spelling{"ControlH", "\b", Ordinary(keys::kBackspace)},
                      Spelling{"Letter", "a", Ordinary('a')}, Spelling{"Blank", " ", Ordinary(' ')},
                      Spelling{"Tilde", "~", Ordinary('~')},
                      Spelling{"ControlA", "\x01", Ordinary(1)},
                      Spelling{"ControlUnderscore", "\x1f", Ordinary(31)},
                      Spelling{"Nul", std::string(1, '\0'), kIgnoredKey}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Xterm, KeySpellings,
                         ::testing::Values(Spelling{"CsiUp", "\x1b[A", Extended(keys::kUp)},
                                           Spelling{"CsiDown", "\x1b[B", Extended(keys::kDown)},
                                           Spelling{"CsiRight", "\x1b[C", Extended(keys::kRight)},
                                           Spelling{"CsiLeft", "\x1b[D", Extended(keys::kLeft)},
                                           Spelling{"CsiHome", "\x1b[H", Extended(keys::kHome)},
                                           Spelling{"CsiEnd", "\x1b[F", Extended(keys::kEnd)},
                                           Spelling{"Ss3Up", "\x1bOA", Extended(keys::kUp)},
                                           Spelling{"Ss3Down", "\x1bOB", Extended(keys::kDown)},
                                           Spelling{"Ss3Right", "\x1bOC", Extended(keys::kRight)},
                                           Spelling{"Ss3Left", "\x1bOD", Extended(keys::kLeft)},
                                           Spelling{"Ss3Home", "\x1bOH", Extended(keys::kHome)},
                                           Spelling{"Ss3End", "\x1bOF", Extended(keys::kEnd)},
                                           Spelling{"Ss3F1", "\x1bOP", Extended(keys::kF1)},
                                           Spelling{"Ss3F2", "\x1bOQ", Extended(keys::kF2)},
                                           Spelling{"Ss3F3", "\x1bOR", Extended(kF3)},
                                           Spelling{"Ss3F4", "\x1bOS", Extended(kF4)},
                                           Spelling{"ControlUp", "\x1b[1;5A", Extended(keys::kUp)},
                                           Spelling{"ShiftEnd", "\x1b[1;2F", Extended(keys::kEnd)},
                                           Spelling{"ControlF1", "\x1b[1;5P", Extended(keys::kF1)},
                                           Spelling{"OldControlF2", "\x1bO5Q", Extended(keys::kF2)},
                                           Spelling{"ControlDelete", "\x1b[3;5~",
                                                    Extended(keys::kDelete)},
                                           Spelling{"ShiftF5", "\x1b[15;2~", Extended(kF5)}),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Vt220, KeySpellings,
                         ::testing::Values(Spelling{"Home1", "\x1b[1~", Extended(keys::kHome)},
                                           Spelling{"Insert", "\x1b[2~", Extended(keys::kInsert)},
                                           Spelling{"Delete", "\x1b[3~", Extended(keys::kDelete)},
                                           Spelling{"End4", "\x1b[4~", Extended(keys::kEnd)},
                                           Spelling{"PageUp", "\x1b[5~", Extended(keys::kPageUp)},
                                           Spelling{"PageDown", "\x1b[6~",
                                                    Extended(keys::kPageDown)},
                                           Spelling{"Home7", "\x1b[7~", Extended(keys::kHome)},
                                           Spelling{"End8", "\x1b[8~", Extended(keys::kEnd)},
                                           Spelling{"F1", "\x1b[11~", Extended(keys::kF1)},
                                           Spelling{"F2", "\x1b[12~", Extended(keys::kF2)},
                                           Spelling{"F3", "\x1b[13~", Extended(kF3)},
                                           Spelling{"F4", "\x1b[14~", Extended(kF4)},
                                           Spelling{"F5", "\x1b[15~", Extended(kF5)},
                                           Spelling{"F6", "\x1b[17~", Extended(kF6)},
                                           Spelling{"F9", "\x1b[20~", Extended(kF9)},
                                           Spelling{"F10", "\x1b[21~", Extended(keys::kF10)},
                                           Spelling{"F11", "\x1b[23~", Extended(keys::kF11)},
                                           Spelling{"F12", "\x1b[24~", Extended(keys::kF12)}),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    RxvtAndLinuxConsole, KeySpellings,
    ::testing::Values(Spelling{"RxvtShiftUp", "\x1b[a", Extended(keys::kUp)},
                      Spelling{"RxvtShiftLeft", "\x1b[d", Extended(keys::kLeft)},
                      Spelling{"RxvtControlDown", "\x1bOb", Extended(keys::kDown)},
                      Spelling{"RxvtControlRight", "\x1bOc", Extended(keys::kRight)},
                      Spelling{"RxvtShiftInsert", "\x1b[2$", Extended(keys::kInsert)},
                      Spelling{"RxvtShiftF12", "\x1b[24$", Extended(keys::kF12)},
                      Spelling{"RxvtControlDelete", "\x1b[3^", Extended(keys::kDelete)},
                      Spelling{"RxvtControlShiftHome", "\x1b[7@", Extended(keys::kHome)},
                      Spelling{"ConsoleF1", "\x1b[[A", Extended(keys::kF1)},
                      Spelling{"ConsoleF2", "\x1b[[B", Extended(keys::kF2)},
                      Spelling{"ConsoleF3", "\x1b[[C", Extended(kF3)},
                      Spelling{"ConsoleF4", "\x1b[[D", Extended(kF4)},
                      Spelling{"ConsoleF5", "\x1b[[E", Extended(kF5)}),
    [](const auto& info) { return info.param.name; });

// Sequences the program has no key for are one ignored key each, never an ESC (which would
// end the menu) followed by text.
INSTANTIATE_TEST_SUITE_P(
    Unknown, KeySpellings,
    ::testing::Values(Spelling{"CsiKeypadFive", "\x1b[E", kIgnoredKey},
                      Spelling{"CsiBackTab", "\x1b[Z", kIgnoredKey},
                      Spelling{"VtUnusedNumber", "\x1b[9~", kIgnoredKey},
                      Spelling{"VtF13", "\x1b[25~", kIgnoredKey},
                      Spelling{"VtNoNumber", "\x1b[~", kIgnoredKey},
                      Spelling{"HugeNumber", "\x1b[99999999999999~", kIgnoredKey},
                      Spelling{"SgrMouse", "\x1b[<0;12;5M", kIgnoredKey},
                      Spelling{"PrivateReport", "\x1b[?1;2c", kIgnoredKey},
                      Spelling{"SecondaryReport", "\x1b[>0;10;1c", kIgnoredKey},
                      Spelling{"Intermediate", "\x1b[1 q", kIgnoredKey},
                      Spelling{"ModeReport", "\x1b[?1;2$y", kIgnoredKey},
                      Spelling{"ConsoleUnknown", "\x1b[[Z", kIgnoredKey},
                      Spelling{"Ss3KeypadEnter", "\x1bOM", kIgnoredKey},
                      Spelling{"AltLetter",
                               "\x1b"
                               "x",
                               kIgnoredKey},
                      Spelling{"AltEnter", "\x1b\r", kIgnoredKey},
                      Spelling{"AltUmlaut", "\x1b\xc3\xa4", kIgnoredKey}),
    [](const auto& info) { return info.param.name; });

TEST(KeyDecoder, UnknownSequencesAreOneIgnoredKeyAndWhatFollowsIsDecodedAfresh) {
  EXPECT_EQ(KeysOf("\x1b[Zq\x1b[<0;1;1m\r"),
            (std::vector<Key>{kIgnoredKey, Ordinary('q'), kIgnoredKey, Ordinary(13)}));
}

TEST(KeyDecoder, AByteOutsideTheGrammarEndsASequenceAndCountsAsAKeyOfItsOwn) {
  EXPECT_EQ(KeysOf("\x1b[1\r"), (std::vector<Key>{kIgnoredKey, Ordinary(keys::kEnter)}));
  EXPECT_EQ(KeysOf("\x1b[\x1b[A"), (std::vector<Key>{kIgnoredKey, Extended(keys::kUp)}));
  EXPECT_EQ(KeysOf("\x1bO\t"), (std::vector<Key>{kIgnoredKey, Ordinary(keys::kTab)}));
}

TEST(KeyDecoder, ARunawaySequenceIsGivenUpWithoutEndingInText) {
  const std::string runaway = "\x1b[" + std::string(40, '1');
  EXPECT_EQ(KeysOf(runaway), (std::vector<Key>{kIgnoredKey}));
}

TEST(KeyDecoder, SequencesSplitAcrossReadsWaitForTheirRest) {
  const std::vector<std::string> sequences = {"\x1b[1;5A", "\x1b[15~", "\x1bOP",      "\x1b[[C",
                                              "\x1b[24$",  "\xce\xb1", "\xe2\x95\x94"};
  for (const auto& sequence : sequences) {
    KeyDecoder decoder;
    for (size_t i = 0; i + 1 < sequence.size(); ++i) {
      decoder.Feed(sequence.substr(i, 1));
      EXPECT_FALSE(decoder.Next().has_value()) << "after byte " << i << " of " << sequence;
      EXPECT_TRUE(decoder.HasPending());
    }
    decoder.Feed(sequence.substr(sequence.size() - 1));
    const auto key = decoder.Next();
    ASSERT_TRUE(key.has_value()) << sequence;
    EXPECT_EQ(*key, KeysOf(sequence).front());
    EXPECT_NE(*key, kIgnoredKey) << sequence;
    EXPECT_FALSE(decoder.HasPending());
  }
}

TEST(KeyDecoder, ALoneEscIsEscOnlyWhenNothingFollowsInTime) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_FALSE(decoder.Next().has_value());
  EXPECT_TRUE(decoder.HasPending());
  EXPECT_EQ(decoder.Flush(), Ordinary(keys::kEscape));
  EXPECT_FALSE(decoder.HasPending());
  EXPECT_FALSE(decoder.Next().has_value());
}

TEST(KeyDecoder, ACutOffSequenceAtTheTimeoutIsIgnoredNotEsc) {
  for (const std::string cut : {"\x1b[", "\x1b[1;", "\x1bO", "\x1b[[", "\xe2\x95", "\x1b\xce"}) {
    EXPECT_EQ(KeysOf(cut), (std::vector<Key>{kIgnoredKey})) << cut;
  }
}

TEST(KeyDecoder, EscEscIsTwoEscKeysUnlessASequenceFollows) {
  EXPECT_EQ(KeysOf("\x1b\x1b"), (std::vector<Key>{Ordinary(27), Ordinary(27)}));
  EXPECT_EQ(KeysOf("\x1b\x1bx"), (std::vector<Key>{Ordinary(27), kIgnoredKey}));
  // Alt with an arrow or a function key in rxvt and PuTTY: never an ESC, which would quit.
  for (const std::string alt : {"\x1b\x1b[B", "\x1b\x1b[1;3A", "\x1b\x1bOP", "\x1b\x1b[15~"}) {
    EXPECT_EQ(KeysOf(alt + "a"), (std::vector<Key>{kIgnoredKey, Ordinary('a')})) << alt;
  }
}

TEST(KeyDecoder, KeysInOneReadComeOutInOrder) {
  EXPECT_EQ(KeysOf("ab\x1b[A\r\x1bOP\x7f"),
            (std::vector<Key>{Ordinary('a'), Ordinary('b'), Extended(keys::kUp), Ordinary(13),
                              Extended(keys::kF1), Ordinary(8)}));
}

TEST(KeyDecoder, Utf8CharactersAreOneKeyOfTheirCp437Code) {
  struct Case {
    std::string utf8;
    Key key;
  };
  const std::vector<Case> cases = {
      {"\xc3\xa9", Ordinary(130)},                                   // é
      {"\xce\xb1", Ordinary(224)},                                   // α
      {"\xe2\x95\x90", Ordinary(205)},                               // ═
      {"\xc2\xa0", Ordinary(255)},                                   // no-break space
      {"\xe2\x98\xba", Ordinary(1)},                                 // ☺, shown by code 1
      {"\xe2\x82\xac", kIgnoredKey},                                 // €, not in CP437
      {"\xf0\x9f\x98\x80", kIgnoredKey}, {"\xc0\x81", kIgnoredKey},  // an overlong form of code 1
      {"\xe0\x80\xa0", kIgnoredKey},                                 // an overlong blank
      {"\xed\xa0\x80", kIgnoredKey},                                 // a surrogate
      {"\xf4\x90\x80\x80", kIgnoredKey},                             // past U+10FFFF
  };
  for (const auto& [utf8, key] : cases) {
    const auto decoded = DecodeKey(utf8);
    ASSERT_TRUE(decoded.has_value()) << utf8;
    EXPECT_EQ(decoded->key, key) << utf8;
    EXPECT_EQ(decoded->length, utf8.size()) << utf8;
  }
}

TEST(KeyDecoder, MalformedUtf8IsIgnoredAndTheNextGoodByteStillCounts) {
  EXPECT_EQ(KeysOf("\x80z"), (std::vector<Key>{kIgnoredKey, Ordinary('z')}));
  EXPECT_EQ(KeysOf("\xffz"), (std::vector<Key>{kIgnoredKey, Ordinary('z')}));
  EXPECT_EQ(KeysOf("\xe2z"), (std::vector<Key>{kIgnoredKey, Ordinary('z')}));
  EXPECT_EQ(KeysOf("\xe2\x95\x1b[A"), (std::vector<Key>{kIgnoredKey, Extended(keys::kUp)}));
}

// Random bytes, rich in ESC and sequence bytes: every key has one of the two shapes, takes at
// least one byte, and the keys take up the stream exactly; an ESC key comes only from an ESC
// that no sequence follows.
TEST(KeyDecoder, AnyByteStreamDecodesIntoWellFormedKeysThatCoverIt) {
  const std::string alphabet =
      std::string("\x1b\x1b\x1b[O[~;$^@?1259AZaz\r\x7f\x80\xc3\xe2\xf0 ") + std::string(1, '\0');
  std::mt19937 random(437);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += alphabet[pick(random)];

  size_t pos = 0;
  while (pos < bytes.size()) {
    const auto decoded = DecodeKey(std::string_view(bytes).substr(pos));
    const Key key = decoded ? decoded->key : DecodeCutOff(std::string_view(bytes).substr(pos));
    const size_t length = decoded ? decoded->length : bytes.size() - pos;
    ASSERT_GE(length, 1u) << "at " << pos;
    ASSERT_TRUE(key.size() == 1 || (key.size() == 2 && key[0] == '\0')) << "at " << pos;
    if (key == Ordinary(keys::kEscape)) {
      ASSERT_EQ(bytes[pos], '\x1b');
      ASSERT_TRUE(pos + 1 == bytes.size() || bytes[pos + 1] == '\x1b') << "at " << pos;
    }
    pos += length;
  }
  EXPECT_EQ(pos, bytes.size());
}

}  // namespace
}  // namespace veltro::platform
