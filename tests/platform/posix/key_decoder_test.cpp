#include "platform/posix/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/key_printer.h"

namespace veltro::platform {

// Failure messages show mouse events and reports by their fields.
void PrintTo(const MouseEvent& event, std::ostream* out) {
  *out << "mouse action " << static_cast<int>(event.action) << " button "
       << static_cast<int>(event.button) << " at " << event.row << ", " << event.column
       << (event.modifiers.shift ? " shift" : "") << (event.modifiers.alt ? " alt" : "")
       << (event.modifiers.control ? " control" : "");
}
// Like the printer above, this stands outside the unnamed namespace so that GoogleTest finds it by
// argument-dependent lookup. The question mark is written here because the parameters are kept
// without it: {"2026;2", "$", 'y'} prints as ?2026;2$y.
void PrintTo(const TerminalReport& report, std::ostream* out) {
  *out << "report ?" << report.parameters << report.intermediates << report.final;
}

namespace {

using Inputs = std::vector<TerminalInput>;

// All the inputs of a byte stream in one piece, in order, with the cut-off rest taken as
// complete at the end, as the timeout does.
Inputs KeysOf(const std::string& bytes) {
  Inputs inputs;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const auto decoded = DecodeInput(rest);
    if (!decoded) {
      // One input stands for the whole rest, however long it is, so the loop ends here.
      inputs.push_back(DecodeCutOff(rest));
      break;
    }
    inputs.push_back(decoded->input);
    // The loop ends only if each decoded length is at least 1; the random test at the end checks
    // that it is.
    rest.remove_prefix(decoded->length);
  }
  return inputs;
}

// Input holds a key or a mouse event, and TerminalInput can hold a report as well. The visit
// widens whichever one is there, so that what Next returns can be compared with what DecodeInput
// returns.
TerminalInput AsTerminalInput(const Input& input) {
  return std::visit([](const auto& item) { return TerminalInput(item); }, input);
}

Key Extended(int scanCode) {
  return ExtendedKey(scanCode);
}
Key Ordinary(int code) {
  return OrdinaryKey(code);
}

constexpr int kF3 = keys::kF1.code + 2;
constexpr int kF4 = keys::kF1.code + 3;
constexpr int kF5 = keys::kF1.code + 4;
constexpr int kF6 = keys::kF1.code + 5;
constexpr int kF9 = keys::kF1.code + 8;

// The name becomes part of the test's name, so it must be letters and digits only and unique
// within its group. The bytes are a std::string because one spelling is a single NUL.
struct Spelling {
  const char* name;
  std::string bytes;
  TerminalInput input;
};

// Test names and failure messages show a spelling by its name.
void PrintTo(const Spelling& spelling, std::ostream* out) {
  *out << spelling.name;
}

// Each group below runs the one test on its own table. The group's prefix keeps the names apart,
// so LeftPress can stand in both mouse tables.
class KeySpellings : public ::testing::TestWithParam<Spelling> {};

TEST_P(KeySpellings, DecodeToOneKey) {
  const Spelling& spelling = GetParam();
  const auto decoded = DecodeInput(spelling.bytes);
  // A whole sequence must be decided at once. If it were held back as incomplete, the key would
  // take effect only after the timeout.
  ASSERT_TRUE(decoded.has_value()) << "incomplete";
  EXPECT_EQ(decoded->input, spelling.input);
  // The length must cover the whole spelling, or the bytes left over would come out as further
  // keys.
  EXPECT_EQ(decoded->length, spelling.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Ordinary, KeySpellings,
                         ::testing::Values(Spelling{"Tab", "\t", keys::kTab},
                                           Spelling{"CarriageReturn", "\r", keys::kEnter},
                                           Spelling{"LineFeed", "\n", keys::kEnter},
                                           Spelling{"Delete127", "\x7f", keys::kBackspace},
                                           Spelling{"ControlH", "\b", keys::kBackspace},
                                           Spelling{"Letter", "a", Ordinary('a')},
                                           Spelling{"Blank", " ", Ordinary(' ')},
                                           Spelling{"Tilde", "~", Ordinary('~')},
                                           Spelling{"ControlA", "\x01", Ordinary(1)},
                                           Spelling{"ControlUnderscore", "\x1f", Ordinary(31)},
                                           Spelling{"Nul", std::string(1, '\0'), kIgnoredKey}),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Xterm, KeySpellings,
    ::testing::Values(
        Spelling{"CsiUp", "\x1b[A", keys::kUp}, Spelling{"CsiDown", "\x1b[B", keys::kDown},
        Spelling{"CsiRight", "\x1b[C", keys::kRight}, Spelling{"CsiLeft", "\x1b[D", keys::kLeft},
        Spelling{"CsiHome", "\x1b[H", keys::kHome}, Spelling{"CsiEnd", "\x1b[F", keys::kEnd},
        Spelling{"Ss3Up", "\x1bOA", keys::kUp}, Spelling{"Ss3Down", "\x1bOB", keys::kDown},
        Spelling{"Ss3Right", "\x1bOC", keys::kRight}, Spelling{"Ss3Left", "\x1bOD", keys::kLeft},
        Spelling{"Ss3Home", "\x1bOH", keys::kHome}, Spelling{"Ss3End", "\x1bOF", keys::kEnd},
        Spelling{"Ss3F1", "\x1bOP", keys::kF1}, Spelling{"Ss3F2", "\x1bOQ", keys::kF2},
        Spelling{"Ss3F3", "\x1bOR", Extended(kF3)}, Spelling{"Ss3F4", "\x1bOS", Extended(kF4)},
        Spelling{"ControlUp", "\x1b[1;5A", keys::kUp},
        Spelling{"ShiftEnd", "\x1b[1;2F", keys::kEnd},
        Spelling{"ControlF1", "\x1b[1;5P", keys::kF1},
        Spelling{"OldControlF2", "\x1bO5Q", keys::kF2},
        Spelling{"ControlDelete", "\x1b[3;5~", keys::kDelete},
        Spelling{"ShiftF5", "\x1b[15;2~", Extended(kF5)}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Vt220, KeySpellings,
    ::testing::Values(
        Spelling{"Home1", "\x1b[1~", keys::kHome}, Spelling{"Insert", "\x1b[2~", keys::kInsert},
        Spelling{"Delete", "\x1b[3~", keys::kDelete}, Spelling{"End4", "\x1b[4~", keys::kEnd},
        Spelling{"PageUp", "\x1b[5~", keys::kPageUp},
        Spelling{"PageDown", "\x1b[6~", keys::kPageDown}, Spelling{"Home7", "\x1b[7~", keys::kHome},
        Spelling{"End8", "\x1b[8~", keys::kEnd}, Spelling{"F1", "\x1b[11~", keys::kF1},
        Spelling{"F2", "\x1b[12~", keys::kF2}, Spelling{"F3", "\x1b[13~", Extended(kF3)},
        Spelling{"F4", "\x1b[14~", Extended(kF4)}, Spelling{"F5", "\x1b[15~", Extended(kF5)},
        Spelling{"F6", "\x1b[17~", Extended(kF6)}, Spelling{"F9", "\x1b[20~", Extended(kF9)},
        Spelling{"F10", "\x1b[21~", keys::kF10}, Spelling{"F11", "\x1b[23~", keys::kF11},
        Spelling{"F12", "\x1b[24~", keys::kF12}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(RxvtAndLinuxConsole, KeySpellings,
                         ::testing::Values(Spelling{"RxvtShiftUp", "\x1b[a", keys::kUp},
                                           Spelling{"RxvtShiftLeft", "\x1b[d", keys::kLeft},
                                           Spelling{"RxvtControlDown", "\x1bOb", keys::kDown},
                                           Spelling{"RxvtControlRight", "\x1bOc", keys::kRight},
                                           Spelling{"RxvtShiftInsert", "\x1b[2$", keys::kInsert},
                                           Spelling{"RxvtShiftF12", "\x1b[24$", keys::kF12},
                                           Spelling{"RxvtControlDelete", "\x1b[3^", keys::kDelete},
                                           Spelling{"RxvtControlShiftHome", "\x1b[7@", keys::kHome},
                                           Spelling{"ConsoleF1", "\x1b[[A", keys::kF1},
                                           Spelling{"ConsoleF2", "\x1b[[B", keys::kF2},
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
                      Spelling{"SecondaryReport", "\x1b[>0;10;1c", kIgnoredKey},
                      Spelling{"Intermediate", "\x1b[1 q", kIgnoredKey},
                      Spelling{"ConsoleUnknown", "\x1b[[Z", kIgnoredKey},
                      Spelling{"Ss3KeypadEnter", "\x1bOM", kIgnoredKey}),
    [](const auto& info) { return info.param.name; });

// The row comes before the column here, while the reports send the column first: ESC [ <0;12;5M is
// row 5, column 12. Both count from 1.
MouseEvent Mouse(MouseAction action, MouseButton button, int row, int column,
                 MouseModifiers modifiers = {}) {
  return MouseEvent{action, button, row, column, modifiers, 0};
}
using enum MouseAction;
// The fields are shift, alt and control, which add 4, 8 and 16 to the button code. Code 18 is 16 +
// 2, Control with the right button, and 85 is 64 + 16 + 4 + 1, a wheel notch down with Control and
// Shift. A move adds 32, so 35 is 32 + 3, a move with no button held.
constexpr MouseModifiers kShift{true, false, false};
constexpr MouseModifiers kAlt{false, true, false};
constexpr MouseModifiers kControl{false, false, true};

// SGR reports: CSI < button code ; column ; row, then M for a press, a move or a wheel notch,
// m for a release.
INSTANTIATE_TEST_SUITE_P(
    SgrMouse, KeySpellings,
    ::testing::Values(
        Spelling{"LeftPress", "\x1b[<0;12;5M", Mouse(kPress, MouseButton::kLeft, 5, 12)},
        Spelling{"MiddlePress", "\x1b[<1;1;1M", Mouse(kPress, MouseButton::kMiddle, 1, 1)},
        Spelling{"RightPress", "\x1b[<2;80;25M", Mouse(kPress, MouseButton::kRight, 25, 80)},
        Spelling{"LeftRelease", "\x1b[<0;12;5m", Mouse(kRelease, MouseButton::kLeft, 5, 12)},
        Spelling{"RightRelease", "\x1b[<2;3;4m", Mouse(kRelease, MouseButton::kRight, 4, 3)},
        Spelling{"WheelUp", "\x1b[<64;10;3M", Mouse(kWheelUp, MouseButton::kNone, 3, 10)},
        Spelling{"WheelDown", "\x1b[<65;10;3M", Mouse(kWheelDown, MouseButton::kNone, 3, 10)},
        Spelling{"WheelSideways", "\x1b[<66;10;3M", Mouse(kOther, MouseButton::kNone, 3, 10)},
        Spelling{"WheelReleased", "\x1b[<64;10;3m", Mouse(kOther, MouseButton::kNone, 3, 10)},
        Spelling{"LeftDrag", "\x1b[<32;7;8M", Mouse(kDrag, MouseButton::kLeft, 8, 7)},
        Spelling{"MoveWithNoButton", "\x1b[<35;7;8M", Mouse(kDrag, MouseButton::kNone, 8, 7)},
        Spelling{"ShiftPress", "\x1b[<4;2;3M", Mouse(kPress, MouseButton::kLeft, 3, 2, kShift)},
        Spelling{"AltPress", "\x1b[<8;2;3M", Mouse(kPress, MouseButton::kLeft, 3, 2, kAlt)},
        Spelling{"ControlRightPress", "\x1b[<18;2;3M",
                 Mouse(kPress, MouseButton::kRight, 3, 2, kControl)},
        Spelling{"ControlShiftWheelDown", "\x1b[<85;2;3M",
                 Mouse(kWheelDown, MouseButton::kNone, 3, 2, {true, false, true})},
        Spelling{"ExtraButton", "\x1b[<128;5;6M", Mouse(kPress, MouseButton::kOther, 6, 5)},
        Spelling{"FarCorner", "\x1b[<0;300;120M", Mouse(kPress, MouseButton::kLeft, 120, 300)}),
    [](const auto& info) { return info.param.name; });

// X10 reports: CSI M and three bytes, the button code, the column and the row, each plus 32.
INSTANTIATE_TEST_SUITE_P(
    X10Mouse, KeySpellings,
    ::testing::Values(
        Spelling{"LeftPress", "\x1b[M !&", Mouse(kPress, MouseButton::kLeft, 6, 1)},
        Spelling{"Release", "\x1b[M#!!", Mouse(kRelease, MouseButton::kNone, 1, 1)},
        Spelling{"WheelUp", "\x1b[M`!!", Mouse(kWheelUp, MouseButton::kNone, 1, 1)},
        Spelling{"WheelDown", "\x1b[Ma+*", Mouse(kWheelDown, MouseButton::kNone, 10, 11)},
        Spelling{"LeftDrag", "\x1b[M@!!", Mouse(kDrag, MouseButton::kLeft, 1, 1)},
        Spelling{"ControlRightPress", "\x1b[M2!!",
                 Mouse(kPress, MouseButton::kRight, 1, 1, kControl)},
        Spelling{"FarColumn", "\x1b[M \xff!", Mouse(kPress, MouseButton::kLeft, 1, 223)}),
    [](const auto& info) { return info.param.name; });

// Garbled mouse reports are one mouse event of no use, never a key.
INSTANTIATE_TEST_SUITE_P(
    MalformedMouse, KeySpellings,
    ::testing::Values(Spelling{"SgrTwoNumbers", "\x1b[<0;12M", MouseEvent{}},
                      Spelling{"SgrFourNumbers", "\x1b[<0;1;2;3M", MouseEvent{}},
                      Spelling{"SgrEmptyNumber", "\x1b[<0;;5M", MouseEvent{}},
                      Spelling{"SgrNoNumbers", "\x1b[<M", MouseEvent{}},
                      Spelling{"SgrRowZero", "\x1b[<0;12;0M", MouseEvent{}},
                      Spelling{"SgrHugeColumn", "\x1b[<0;123456;5M", MouseEvent{}},
                      Spelling{"SgrButtonCodeTooLarge", "\x1b[<256;1;1M", MouseEvent{}},
                      Spelling{"SgrColon", "\x1b[<0:1;1;1M", MouseEvent{}},
                      Spelling{"SgrWrongFinal", "\x1b[<0;1;1x", MouseEvent{}},
                      Spelling{"SgrIntermediate", "\x1b[<0;1;1 M", MouseEvent{}},
                      Spelling{"X10ColumnZero", "\x1b[M  !", MouseEvent{}}),
    [](const auto& info) { return info.param.name; });

// The terminal's answers to queries are reports, never keys.
INSTANTIATE_TEST_SUITE_P(
    Reports, KeySpellings,
    ::testing::Values(Spelling{"ModeReport", "\x1b[?2026;2$y", TerminalReport{"2026;2", "$", 'y'}},
                      Spelling{"DeviceAttributes", "\x1b[?62;22c",
                               TerminalReport{"62;22", "", 'c'}},
                      Spelling{"BareReport", "\x1b[?c", TerminalReport{"", "", 'c'}}),
    [](const auto& info) { return info.param.name; });

TEST(KeyDecoder, AMouseReportCutShortIsOneMouseEventAndWhatFollowsIsDecodedAfresh) {
  EXPECT_EQ(KeysOf("\x1b[<0;1\r"), (Inputs{MouseEvent{}, keys::kEnter}));
  EXPECT_EQ(KeysOf("\x1b[M \x1b[A"), (Inputs{MouseEvent{}, keys::kUp}));
  EXPECT_EQ(KeysOf("\x1b[M !\r"), (Inputs{MouseEvent{}, keys::kEnter}));
  EXPECT_EQ(KeysOf("\x1b[<" + std::string(40, '1')), (Inputs{MouseEvent{}}));
  EXPECT_EQ(KeysOf("\x1b[?1\r"), (Inputs{TerminalReport{}, keys::kEnter}));
}

// No terminal sends Alt with a mouse report or a report: an ESC just before one is ESC.
TEST(KeyDecoder, EscRightBeforeAMouseReportOrAReportIsEsc) {
  EXPECT_EQ(KeysOf("\x1b\x1b[<0;3;4M"),
            (Inputs{keys::kEscape, Mouse(kPress, MouseButton::kLeft, 4, 3)}));
  EXPECT_EQ(KeysOf("\x1b\x1b[M !!"),
            (Inputs{keys::kEscape, Mouse(kPress, MouseButton::kLeft, 1, 1)}));
  EXPECT_EQ(KeysOf("\x1b\x1b[?1;2c"), (Inputs{keys::kEscape, TerminalReport{"1;2", "", 'c'}}));
}

TEST(KeyDecoder, KeysAndMouseEventsComeOutInOrderAndReportsAreSetAside) {
  KeyDecoder decoder;
  decoder.Feed("a\x1b[?2026;1$yb\x1b[<0;3;4M\x1b[?6");
  decoder.Feed("2c\x1b[B");
  EXPECT_EQ(decoder.Next(), Input(Ordinary('a')));
  EXPECT_EQ(decoder.Next(), Input(Ordinary('b')));
  EXPECT_EQ(decoder.Next(), Input(Mouse(kPress, MouseButton::kLeft, 4, 3)));
  EXPECT_EQ(decoder.Next(), Input(keys::kDown));
  EXPECT_FALSE(decoder.Next().has_value());
  EXPECT_EQ(decoder.NextReport(), (TerminalReport{"2026;1", "$", 'y'}));
  EXPECT_EQ(decoder.NextReport(), (TerminalReport{"62", "", 'c'}));
  EXPECT_FALSE(decoder.NextReport().has_value());
  EXPECT_FALSE(decoder.HasPending());
}

TEST(KeyDecoder, UnknownSequencesAreOneIgnoredKeyAndWhatFollowsIsDecodedAfresh) {
  // The letter q is text the first time, as Z has ended the sequence before it. The second time
  // the blank is an intermediate byte and q is the final byte that belongs to it, so no key comes
  // of it.
  EXPECT_EQ(KeysOf("\x1b[Zq\x1b[1 q\r"),
            (Inputs{kIgnoredKey, Ordinary('q'), kIgnoredKey, Ordinary(13)}));
}

TEST(KeyDecoder, AByteOutsideTheGrammarEndsASequenceAndCountsAsAKeyOfItsOwn) {
  EXPECT_EQ(KeysOf("\x1b[1\r"), (Inputs{kIgnoredKey, keys::kEnter}));
  EXPECT_EQ(KeysOf("\x1b[\x1b[A"), (Inputs{kIgnoredKey, keys::kUp}));
  EXPECT_EQ(KeysOf("\x1bO\t"), (Inputs{kIgnoredKey, keys::kTab}));
}

TEST(KeyDecoder, ARunawaySequenceIsGivenUpWithoutEndingInText) {
  // No final byte ever comes here. The digits must not turn into typed text, which the menu could
  // take for commands.
  const std::string runaway = "\x1b[" + std::string(40, '1');
  EXPECT_EQ(KeysOf(runaway), (Inputs{kIgnoredKey}));
}

// Keys, mouse reports and the terminal's reports alike.
TEST(KeyDecoder, SequencesSplitAcrossReadsWaitForTheirRest) {
  // The list mixes the kinds that need different rules for when they are complete: parameters with
  // a final byte, the doubled bracket, UTF-8 characters, and X10 reports with their fixed three
  // bytes. One of those carries 0xFF as its column, 255 - 32 = 223, which would be malformed as
  // text.
  const std::vector<std::string> sequences = {
      "\x1b[1;5A",    "\x1b[15~",       "\x1bOP",        "\x1b[[C",         "\x1b[24$",
      "\xce\xb1",     "\xe2\x95\x94",   "\x1b[<0;12;5M", "\x1b[<65;80;25m", "\x1b[M !&",
      "\x1b[M`\xff!", "\x1b[?2026;2$y", "\x1b[?62;22c"};
  for (const auto& sequence : sequences) {
    const TerminalInput whole = KeysOf(sequence).front();
    // The decoding in one piece serves as the expected value, so it must be a real key or event.
    // Otherwise a decoder that rejected the sequence both ways would pass.
    ASSERT_NE(whole, TerminalInput(kIgnoredKey)) << sequence;
    ASSERT_NE(whole, TerminalInput(MouseEvent{})) << sequence;
    KeyDecoder decoder;
    // Feeds all bytes but the last, one at a time. After each one nothing may come out, and the
    // decoder must say that it waits, since that is what tells a caller to let the timeout run.
    for (size_t i = 0; i + 1 < sequence.size(); ++i) {
      decoder.Feed(sequence.substr(i, 1));
      EXPECT_FALSE(decoder.Next().has_value()) << "after byte " << i << " of " << sequence;
      EXPECT_FALSE(decoder.NextReport().has_value()) << "after byte " << i << " of " << sequence;
      EXPECT_TRUE(decoder.HasPending());
    }
    decoder.Feed(sequence.substr(sequence.size() - 1));
    const auto input = decoder.Next();
    const auto report = decoder.NextReport();
    // Exactly one of the two must be there. This also makes it valid to read the report below when
    // there is no input.
    ASSERT_NE(input.has_value(), report.has_value()) << sequence;
    EXPECT_EQ(input ? AsTerminalInput(*input) : TerminalInput(*report), whole) << sequence;
    EXPECT_FALSE(decoder.HasPending());
  }
}

TEST(KeyDecoder, ALoneEscIsEscOnlyWhenNothingFollowsInTime) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_FALSE(decoder.Next().has_value());
  EXPECT_TRUE(decoder.HasPending());
  decoder.Flush();
  EXPECT_FALSE(decoder.HasPending());
  EXPECT_EQ(decoder.Next(), Input(keys::kEscape));
  EXPECT_FALSE(decoder.Next().has_value());
}

// A cut-off mouse report stays a mouse event, and a cut-off report of the terminal a report,
// so that neither is taken for a key (at the launch prompt any key launches).
TEST(KeyDecoder, ACutOffSequenceAtTheTimeoutIsNeverEsc) {
  for (const std::string cut : {"\x1b[", "\x1b[1;", "\x1bO", "\x1b[[", "\xe2\x95"}) {
    EXPECT_EQ(KeysOf(cut), (Inputs{kIgnoredKey})) << cut;
  }
  for (const std::string cut : {"\x1b[<", "\x1b[<0;12", "\x1b[<0;12;5", "\x1b[M", "\x1b[M !"}) {
    EXPECT_EQ(KeysOf(cut), (Inputs{MouseEvent{}})) << cut;
  }
  for (const std::string cut : {"\x1b[?", "\x1b[?2026;2$"}) {
    EXPECT_EQ(KeysOf(cut), (Inputs{TerminalReport{}})) << cut;
  }
}

// GNU screen holds a lone ESC back and sends it with the next key in one read: that is ESC,
// then the key, so that ESC then a letter at the launch prompt cancels rather than launches.
TEST(KeyDecoder, EscGluedToAByteThatBeginsNoSequenceIsEscThenThatKey) {
  const std::pair<std::string, Key> cases[] =
      {
          {"\x1bn", Ordinary('n')},         {"\x1b\r", keys::kEnter},
          {"\x1b\x7f", keys::kBackspace},   {"\x1b ", Ordinary(' ')},
          {"\x1b\xc3\xa4", Ordinary(0x84)},  // a-umlaut in UTF-8, code 132 of CP437
      };
  for (const auto& [bytes, key] : cases) {
    EXPECT_EQ(KeysOf(bytes), (Inputs{keys::kEscape, key})) << bytes;
  }
  // The key after the ESC may itself be cut off: it waits for the rest as it would alone.
  KeyDecoder decoder;
  decoder.Feed("\x1b\xc3");
  EXPECT_EQ(decoder.Next(), Input(keys::kEscape));
  EXPECT_FALSE(decoder.Next().has_value());
  decoder.Feed("\xa4");
  EXPECT_EQ(decoder.Next(), Input(Ordinary(0x84)));
  EXPECT_EQ(KeysOf("\x1b\xce"), (Inputs{keys::kEscape, kIgnoredKey}));
}

TEST(KeyDecoder, EscEscIsTwoEscKeysUnlessASequenceFollows) {
  EXPECT_EQ(KeysOf("\x1b\x1b"), (Inputs{Ordinary(27), Ordinary(27)}));
  EXPECT_EQ(KeysOf("\x1b\x1bx"), (Inputs{Ordinary(27), Ordinary(27), Ordinary('x')}));
  // Alt with an arrow or a function key in rxvt and PuTTY: never an ESC, which would quit.
  for (const std::string alt : {"\x1b\x1b[B", "\x1b\x1b[1;3A", "\x1b\x1bOP", "\x1b\x1b[15~"}) {
    EXPECT_EQ(KeysOf(alt + "a"), (Inputs{kIgnoredKey, Ordinary('a')})) << alt;
  }
}

TEST(KeyDecoder, KeysInOneReadComeOutInOrder) {
  EXPECT_EQ(KeysOf("ab\x1b[A\r\x1bOP\x7f"), (Inputs{Ordinary('a'), Ordinary('b'), keys::kUp,
                                                    Ordinary(13), keys::kF1, Ordinary(8)}));
}

TEST(KeyDecoder, Utf8CharactersAreOneKeyOfTheirCp437Code) {
  struct Case {
    std::string utf8;
    Key key;
  };
  // The bytes 0xC3 0xA9 give 3 * 64 + 41 = 233, which is U+00E9 and has code 130 in CP437.
  // Overlong forms have to be refused, not just computed: 0xC0 0x81 works out to 1 and would
  // otherwise pass for Control with A.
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
    const auto decoded = DecodeInput(utf8);
    ASSERT_TRUE(decoded.has_value()) << utf8;
    EXPECT_EQ(decoded->input, TerminalInput(key)) << utf8;
    // A refused character is still taken whole, so its later bytes don't come out as further
    // ignored keys.
    EXPECT_EQ(decoded->length, utf8.size()) << utf8;
  }
}

TEST(KeyDecoder, MalformedUtf8IsIgnoredAndTheNextGoodByteStillCounts) {
  EXPECT_EQ(KeysOf("\x80z"), (Inputs{kIgnoredKey, Ordinary('z')}));
  EXPECT_EQ(KeysOf("\xffz"), (Inputs{kIgnoredKey, Ordinary('z')}));
  EXPECT_EQ(KeysOf("\xe2z"), (Inputs{kIgnoredKey, Ordinary('z')}));
  EXPECT_EQ(KeysOf("\xe2\x95\x1b[A"), (Inputs{kIgnoredKey, keys::kUp}));
}

// Random bytes, rich in ESC and sequence bytes: every key has one of the two shapes, takes at
// least one byte, and the keys take up the stream exactly; an ESC key comes only from an ESC
// that no sequence follows.
TEST(KeyDecoder, AnyByteStreamDecodesIntoWellFormedKeysThatCoverIt) {
  const std::string alphabet =
      std::string("\x1b\x1b\x1b[O[~;$^@?<1259AZazMm\r\x7f\x80\xc3\xe2\xf0 ") + std::string(1, '\0');
  std::mt19937 random(437);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += alphabet[pick(random)];

  size_t pos = 0;
  while (pos < bytes.size()) {
    const auto decoded = DecodeInput(std::string_view(bytes).substr(pos));
    const TerminalInput input =
        decoded ? decoded->input : DecodeCutOff(std::string_view(bytes).substr(pos));
    const size_t length = decoded ? decoded->length : bytes.size() - pos;
    ASSERT_GE(length, 1u) << "at " << pos;
    const Key* key = std::get_if<Key>(&input);
    if (key == nullptr) {
      pos += length;
      continue;
    }
    // ESC only where no sequence begins: nothing follows, or a byte that introduces none.
    if (*key == keys::kEscape) {
      ASSERT_EQ(bytes[pos], '\x1b');
      ASSERT_TRUE(pos + 1 == bytes.size() || (bytes[pos + 1] != '[' && bytes[pos + 1] != 'O'))
          << "at " << pos;
    }
    pos += length;
  }
  EXPECT_EQ(pos, bytes.size());
}

}  // namespace
}  // namespace veltro::platform
