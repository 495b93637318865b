#include "batch/builtin_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "batch/batch_text.h"

namespace veltro::batch {
namespace {

using Test = IfForm::Test;

struct IfCase {
  // The text right behind the word if, leading blank included.
  std::string argument;
  Test test;
  bool negated;
  // The left operand of ==, or the file name of exist, with its quotes kept; empty for errorlevel.
  std::string left;
  std::string right;
  // 0 for the tests that take no number.
  int level;
  std::string command;
};

void PrintTo(const IfCase& ifCase, std::ostream* out) {
  *out << "if" << ifCase.argument;
}

class ParseIfTest : public ::testing::TestWithParam<IfCase> {};

TEST_P(ParseIfTest, ReadsTheCondition) {
  const auto form = ParseIf(GetParam().argument);
  ASSERT_TRUE(form.has_value());
  EXPECT_EQ(form->test, GetParam().test);
  EXPECT_EQ(form->negated, GetParam().negated);
  EXPECT_EQ(form->left, GetParam().left);
  EXPECT_EQ(form->right, GetParam().right);
  EXPECT_EQ(form->level, GetParam().level);
  // The blanks between condition and command are not pinned down, so they are trimmed first.
  // ParseFor's command is compared as it comes.
  EXPECT_EQ(TrimFront(form->command), GetParam().command);
}

// Only the first == splits: a==b==c gives a and b==c. In not==not the first word is an operand, so
// the form is not negated. Text that touches a closing quote still belongs to the name, as in "a
// b"c.txt.
INSTANTIATE_TEST_SUITE_P(
    Spellings, ParseIfTest,
    ::testing::Values(
        IfCase{" exist A.TXT type A.TXT", Test::kExist, false, "A.TXT", "", 0, "type A.TXT"},
        IfCase{" NOT EXIST \"My Games\\RUN.BAT\" goto x", Test::kExist, true,
               "\"My Games\\RUN.BAT\"", "", 0, "goto x"},
        IfCase{" exist \"a b\"c.txt echo", Test::kExist, false, "\"a b\"c.txt", "", 0, "echo"},
        IfCase{" errorlevel 2 goto two", Test::kErrorLevel, false, "", "", 2, "goto two"},
        IfCase{" not ErrorLevel 255 echo low", Test::kErrorLevel, true, "", "", 255, "echo low"},
        IfCase{" \"%1\"==\"\" goto usage", Test::kEquals, false, "\"%1\"", "\"\"", 0, "goto usage"},
        IfCase{" a==b echo", Test::kEquals, false, "a", "b", 0, "echo"},
        IfCase{" a == b echo", Test::kEquals, false, "a", "b", 0, "echo"},
        IfCase{" not \"x y\"==\"x y\" echo same", Test::kEquals, true, "\"x y\"", "\"x y\"", 0,
               "echo same"},
        IfCase{" a==b==c echo", Test::kEquals, false, "a", "b==c", 0, "echo"},
        IfCase{" not==not echo", Test::kEquals, false, "not", "not", 0, "echo"},
        IfCase{" exist==exist echo", Test::kEquals, false, "exist", "exist", 0, "echo"}));

struct ForCase {
  std::string argument;
  // The case is kept: %F gives 'F', not 'f'.
  char variable;
  // The words of the set, each followed by "|".
  std::string set;
  std::string command;
};

void PrintTo(const ForCase& forCase, std::ostream* out) {
  *out << "for" << forCase.argument;
}

class ParseForTest : public ::testing::TestWithParam<ForCase> {};

TEST_P(ParseForTest, ReadsTheVariableTheSetAndTheCommand) {
  const auto form = ParseFor(GetParam().argument);
  ASSERT_TRUE(form.has_value());
  EXPECT_EQ(form->variable, GetParam().variable);
  std::string set;
  // The bar after each word makes the word boundaries visible: "a b"|c| is two words, and an empty
  // set gives an empty string.
  for (const std::string_view word : form->set) set += std::string(word) + "|";
  EXPECT_EQ(set, GetParam().set);
  EXPECT_EQ(form->command, GetParam().command);
}

// Blanks, commas and semicolons separate words, and a run of them counts once: ( a ,, b ) gives
// a|b|. Quotes keep a blank inside a word. An empty set is still a valid form.
INSTANTIATE_TEST_SUITE_P(
    Spellings, ParseForTest,
    ::testing::Values(ForCase{" %f in (a b c) do echo %f", 'f', "a|b|c|", "echo %f"},
                      ForCase{" %F IN (*.TXT) DO TYPE %F", 'F', "*.TXT|", "TYPE %F"},
                      ForCase{" %v in(a,b;c) do echo", 'v', "a|b|c|", "echo"},
                      ForCase{" %v in ( a ,, b ) do echo", 'v', "a|b|", "echo"},
                      ForCase{" %v in (\"a b\" c) do echo", 'v', "\"a b\"|c|", "echo"},
                      ForCase{" %v in (sub\\*.*) do del %v", 'v', "sub\\*.*|", "del %v"},
                      ForCase{" %v in () do echo", 'v', "", "echo"}));

struct SetCase {
  std::string argument;
  std::string name;
  std::string value;
};

void PrintTo(const SetCase& setCase, std::ostream* out) {
  *out << "set" << setCase.argument;
}

class ParseSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(ParseSetTest, ReadsTheNameAndTheValue) {
  const auto form = ParseSet(GetParam().argument);
  ASSERT_TRUE(form.has_value());
  EXPECT_EQ(form->name, GetParam().name);
  EXPECT_EQ(form->value, GetParam().value);
}

// An empty argument and one of blanks both parse, with name and value empty. The first = splits,
// so A=b=c gives b=c, and the value keeps its trailing blank.
INSTANTIATE_TEST_SUITE_P(
    Spellings, ParseSetTest,
    ::testing::Values(SetCase{"", "", ""}, SetCase{"   ", "", ""},
                      SetCase{" NAME=value", "NAME", "value"},
                      SetCase{" name=a b ", "name", "a b "}, SetCase{" NAME=", "NAME", ""},
                      SetCase{" A=b=c", "A", "b=c"},
                      SetCase{" PATH=C:\\DOS;%PATH%", "PATH", "C:\\DOS;%PATH%"}));

struct QuotedCase {
  std::string text;
  // The word as written, quotes included; name is the same word after Unquote.
  std::string word;
  std::string name;
  std::string rest;
};

void PrintTo(const QuotedCase& quotedCase, std::ostream* out) {
  *out << "text \"" << quotedCase.text << "\"";
}

class QuotedWordTest : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedWordTest, KeepsBlanksInsideQuotes) {
  // The characters passed here end a word only outside quotes: x>OUT stops at x, while "a>b" stays
  // whole.
  const auto [word, rest] = SplitQuotedWord(GetParam().text, "<>|");
  EXPECT_EQ(word, GetParam().word);
  EXPECT_EQ(Unquote(word), GetParam().name);
  EXPECT_EQ(rest, GetParam().rest);
}

// Blanks before the word are dropped, those behind it stay in rest. A quote left open runs to the
// end of the text, and "" is a word whose name is empty.
INSTANTIATE_TEST_SUITE_P(
    Spellings, QuotedWordTest,
    ::testing::Values(
        QuotedCase{"plain rest", "plain", "plain", " rest"},
        QuotedCase{"  \"My Games\" x", "\"My Games\"", "My Games", " x"},
        QuotedCase{"\"My Games\"\\RUN.BAT a", "\"My Games\"\\RUN.BAT", "My Games\\RUN.BAT", " a"},
        QuotedCase{"C:\\\"My Tools\"\\P.EXE", "C:\\\"My Tools\"\\P.EXE", "C:\\My Tools\\P.EXE", ""},
        QuotedCase{"\"a>b\" c", "\"a>b\"", "a>b", " c"}, QuotedCase{"x>OUT", "x", "x", ">OUT"},
        QuotedCase{"\"open to the end", "\"open to the end", "open to the end", ""},
        QuotedCase{"\"\" x", "\"\"", "", " x"}));

}  // namespace
}  // namespace veltro::batch

namespace veltro::batch {
namespace {

TEST(ParseEchoFormTest, TellsTheStateTheSwitchAndTheText) {
  using Action = EchoForm::Action;
  struct EchoFormCase {
    std::string argument;
    Action action;
    bool on;
    std::string text;
  };
  for (const auto& [argument, action, on, text] :
       {EchoFormCase{"", Action::kShowState, false, ""},
        EchoFormCase{"   ", Action::kShowState, false, ""},
        EchoFormCase{" On ", Action::kSwitch, true, ""},
        EchoFormCase{" OFF", Action::kSwitch, false, ""},
        EchoFormCase{".off", Action::kWrite, false, "off"},
        EchoFormCase{".", Action::kWrite, false, ""},
        EchoFormCase{" on and on", Action::kWrite, false, "on and on"}}) {
    const EchoForm form = ParseEchoForm(argument);
    EXPECT_EQ(form.action, action) << "echo" << argument;
    if (action == Action::kSwitch) {
      EXPECT_EQ(form.on, on) << "echo" << argument;
    }
    if (action == Action::kWrite) {
      EXPECT_EQ(form.parts.text, text) << "echo" << argument;
    }
  }
}

TEST(ParseBuiltInFormTest, ReadsTheNamesLabelsAndStatuses) {
  EXPECT_EQ(ParseGoto(" :ravix now").label, "ravix");
  EXPECT_EQ(ParseGoto("  end").label, "end");
  EXPECT_EQ(ParseExit(" 3 ").status, 3);
  EXPECT_EQ(ParseExit(" x").status, std::nullopt);
  EXPECT_EQ(ParseExit("").status, std::nullopt);
  EXPECT_EQ(ParseDelete(" A.TXT /P \"My File.TXT\"").names,
            (std::vector<std::string_view>{"A.TXT", "\"My File.TXT\""}));
  const TypeForm type = ParseType(" A.TXT B.TXT >> ALL.TXT");
  EXPECT_EQ(type.names, (std::vector<std::string_view>{"A.TXT", "B.TXT"}));
  EXPECT_EQ(type.output.output, EchoParts::Output::kAppend);
  EXPECT_EQ(type.output.target, "ALL.TXT");
}

}  // namespace
}  // namespace veltro::batch
