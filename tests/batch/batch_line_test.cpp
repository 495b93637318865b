#include "batch/batch_parse.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <variant>
#include <vector>

#include "batch/batch_parameters.h"
#include "batch/dos_path.h"

namespace veltro::batch {
namespace {

using Kind = ParsedCommand::Kind;

// `argument` is the rest of the line just as it stands after the command word, leading blank
// included: "echo hello" gives " hello". A case that leaves the blank out fails.
struct LineCase {
  std::string line;
  Kind kind;
  // The name and the argument (the whole text for a shell line); for a built-in the name is
  // the word as spelled.
  std::string name;
  std::string argument;
};

void PrintTo(const LineCase& lineCase, std::ostream* out) {
  *out << "line \"" << lineCase.line << "\"";
}

// The lines of a launch batch, where an item's command may be a shell line.
class ParseLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseLineTest, TellsWhatTheLineIs) {
  const ParsedCommand parsed = ParseLine(GetParam().line, LineSource::kLaunchBatch);
  EXPECT_EQ(parsed.kind, GetParam().kind);
  EXPECT_EQ(std::string(parsed.name), GetParam().name);
  EXPECT_EQ(std::string(parsed.kind == Kind::kShell ? parsed.text : parsed.argument),
            GetParam().argument);
}

// The letter α as one code page 437 byte. It must be defined above the tables that use it, since
// the objects of one source file are initialised from top to bottom.
const std::string kAlpha = "\xE0";

// A built-in must be a word of its own: "echo." and "cd.." count, "echoes" and "cd/tmp" are
// programs. Shell syntax moves an echo or a cd to the shell but leaves `rem $HOME; x` a remark,
// and a single `|` or `>` stays with the echo. After `veltro` such characters are plain argument
// text. "a ;b" before α.bat is one batch name, blank and semicolon included, while "ls X.BAT" runs
// `ls`. "1:" is no drive, as a digit is not a drive letter, and ">EMPTY.TXT" has no command word
// at all, so the shell gets it.
INSTANTIATE_TEST_SUITE_P(
    Spellings, ParseLineTest,
    ::testing::Values(
        LineCase{"", Kind::kNothing, "", ""}, LineCase{"  @  ", Kind::kNothing, "", ""},
        LineCase{":ravix", Kind::kLabel, "ravix", ""},
        LineCase{"  :: a note", Kind::kLabel, ":", ""},
        LineCase{"D:", Kind::kDriveChange, "D:", ""},
        LineCase{" c: ", Kind::kDriveChange, "c:", ""}, LineCase{"1:", Kind::kProgram, "1:", ""},
        // Built-ins keep their DOS meaning.
        LineCase{"echo hello", Kind::kBuiltIn, "echo", " hello"},
        LineCase{"@ECHO OFF", Kind::kBuiltIn, "ECHO", " OFF"},
        LineCase{"echo.", Kind::kBuiltIn, "echo", "."},
        LineCase{"echo Don't panic > NOTE.TXT", Kind::kBuiltIn, "echo", " Don't panic > NOTE.TXT"},
        LineCase{"echo a | sort", Kind::kBuiltIn, "echo", " a | sort"},
        LineCase{"cd \\UTIL", Kind::kBuiltIn, "cd", " \\UTIL"},
        LineCase{"CD\\", Kind::kBuiltIn, "CD", "\\"}, LineCase{"cd..", Kind::kBuiltIn, "cd", ".."},
        LineCase{"chdir games", Kind::kBuiltIn, "chdir", " games"},
        LineCase{"rem $HOME; x", Kind::kBuiltIn, "rem", " $HOME; x"},
        LineCase{"pause", Kind::kBuiltIn, "pause", ""},
        LineCase{"goto ravix", Kind::kBuiltIn, "goto", " ravix"},
        LineCase{"call X.BAT a", Kind::kBuiltIn, "call", " X.BAT a"},
        LineCase{"if exist MAIN.bat call MAIN.bat", Kind::kBuiltIn, "if",
                 " exist MAIN.bat call MAIN.bat"},
        // An echo or cd in shell syntax goes to the shell, whole.
        LineCase{"echo home is $HOME; echo two", Kind::kShell, "", "echo home is $HOME; echo two"},
        LineCase{"echo a && echo b", Kind::kShell, "", "echo a && echo b"},
        LineCase{"echo a || echo b", Kind::kShell, "", "echo a || echo b"},
        LineCase{"echo `date`", Kind::kShell, "", "echo `date`"},
        LineCase{"@cd /tmp && pwd; read k", Kind::kShell, "", "cd /tmp && pwd; read k"},
        LineCase{"cd /tmp", Kind::kShell, "", "cd /tmp"},
        LineCase{"cd ~/work", Kind::kShell, "", "cd ~/work"},
        LineCase{"cd $HOME", Kind::kShell, "", "cd $HOME"},
        // veltro, in any case and spelling, with its arguments.
        LineCase{"c:\\veltro MAIN", Kind::kVeltro, "c:\\veltro", " MAIN"},
        LineCase{"C:\\VELTRO.EXE GAMES" + kAlpha + kAlpha, Kind::kVeltro, "C:\\VELTRO.EXE",
                 " GAMES" + kAlpha + kAlpha},
        LineCase{"veltro Q;touch${IFS}P" + kAlpha + kAlpha, Kind::kVeltro, "veltro",
                 " Q;touch${IFS}P" + kAlpha + kAlpha},
        LineCase{"c:\\veltro $(ls)>x", Kind::kVeltro, "c:\\veltro", " $(ls)>x"},
        LineCase{"veltros MAIN", Kind::kProgram, "veltros", " MAIN"},
        // Batch files, the sub-menu chain among them.
        LineCase{"CALLED.BAT 1 2", Kind::kBatch, "CALLED.BAT", " 1 2"},
        LineCase{"a>b" + kAlpha + ".bat", Kind::kBatch, "a>b" + kAlpha + ".bat", ""},
        LineCase{"`ls`" + kAlpha + ".bat", Kind::kBatch, "`ls`" + kAlpha + ".bat", ""},
        LineCase{"a ;b" + kAlpha + ".bat", Kind::kBatch, "a ;b" + kAlpha + ".bat", ""},
        LineCase{"ls X.BAT", Kind::kProgram, "ls", " X.BAT"},
        // Programs.
        LineCase{"RUN.EXE /Q", Kind::kProgram, "RUN.EXE", " /Q"},
        LineCase{"C:\\TOOLS\\RUN.EXE", Kind::kProgram, "C:\\TOOLS\\RUN.EXE", ""},
        LineCase{"say hi>SAID.TXT", Kind::kProgram, "say", " hi>SAID.TXT"},
        LineCase{"ls>LS.TXT", Kind::kProgram, "ls", ">LS.TXT"},
        LineCase{"echoes x", Kind::kProgram, "echoes", " x"},
        LineCase{"cd/tmp", Kind::kProgram, "cd/tmp", ""},
        LineCase{">EMPTY.TXT", Kind::kShell, "", ">EMPTY.TXT"}));

TEST(ParseLineTest, AnAtKeepsTheLineFromBeingEchoed) {
  for (const LineSource source : {LineSource::kDosBatch, LineSource::kLaunchBatch}) {
    EXPECT_TRUE(ParseLine(" @ echo x", source).silent);
    EXPECT_FALSE(ParseLine("echo @x", source).silent);
  }
}

// In a batch file on a drive every line is DOS: no line goes to the shell.
class ParseDosLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseDosLineTest, TellsWhatTheLineIs) {
  const ParsedCommand parsed = ParseLine(GetParam().line, LineSource::kDosBatch);
  EXPECT_EQ(parsed.kind, GetParam().kind);
  EXPECT_EQ(std::string(parsed.name), GetParam().name);
  EXPECT_EQ(std::string(parsed.argument), GetParam().argument);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, ParseDosLineTest,
    ::testing::Values(LineCase{"echo home is $HOME; echo two", Kind::kBuiltIn, "echo",
                               " home is $HOME; echo two"},
                      LineCase{"echo a && echo b", Kind::kBuiltIn, "echo", " a && echo b"},
                      LineCase{"echo `date`", Kind::kBuiltIn, "echo", " `date`"},
                      LineCase{"cd /tmp", Kind::kBuiltIn, "cd", " /tmp"},
                      LineCase{"del *.o; make", Kind::kBuiltIn, "del", " *.o; make"},
                      LineCase{"REM|", Kind::kBuiltIn, "REM", "|"},
                      LineCase{"rem:note", Kind::kBuiltIn, "rem", ":note"},
                      LineCase{"remark", Kind::kProgram, "remark", ""},
                      LineCase{"ls -l", Kind::kProgram, "ls", " -l"},
                      LineCase{">EMPTY.TXT", Kind::kProgram, "", ">EMPTY.TXT"},
                      LineCase{"sh -c \"cd sub && make > ../LOG.TXT\"", Kind::kProgram, "sh",
                               " -c \"cd sub && make > ../LOG.TXT\""}));

TEST(ParseDosLineTest, AMalformedIfForOrSetIsASyntaxError) {
  for (const std::string line : {"if exist", "if errorlevel x echo y", "for %a in (1 2) echo %a",
                                 "set -e", "if [ -d x ]; then echo y; fi"}) {
    const ParsedCommand parsed = ParseLine(line, LineSource::kDosBatch);
    EXPECT_EQ(parsed.kind, Kind::kBuiltIn) << line;
    EXPECT_TRUE(std::holds_alternative<SyntaxErrorForm>(parsed.form)) << line;
  }
}

TEST(PlainCommandWordsTest, AreTheWordsOfALineTheShellWouldRunAsOneProgram) {
  // Runs of blanks separate words and leave no empty ones, also at both ends of the line.
  EXPECT_EQ(PlainCommandWords(" /bin/true  -x a.b,c:d+e@f_g "),
            (std::vector<std::string_view>{"/bin/true", "-x", "a.b,c:d+e@f_g"}));
  // Each of these means something to a shell beyond starting one program: wildcards, quotes,
  // assignments, redirections, or words such as `cd`, `exit` and `true` that a shell carries out
  // itself. "/bin/true" above passes because its path names a program. A tab or a letter outside
  // ASCII is refused too.
  for (const std::string line :
       {"",       "  ",      "ls *.txt", "ls ~",     "A=1 ls", "ls 'a b'", "ls \\x",
        "ls #x",  "ls\tx",   "ls > x",   "a | b",    "a; b",   "a & b",    "ls $HOME",
        "ls `x`", "(ls)",    "ls [ab]",  "ls à",     "exit 3", "cd x",     "read k",
        "true",   "while x", ". x",      "export A", "wait"}) {
    // An empty or blank line also gives no value rather than an empty list, so a result that is
    // there has at least one word in these cases.
    EXPECT_EQ(PlainCommandWords(line), std::nullopt) << line;
  }
}

// `target` is the file name for a redirection and the command for a pipe; it is empty when the
// text goes to the console.
struct EchoCase {
  std::string text;
  EchoParts::Output output;
  std::string echoed;
  std::string target;
};

void PrintTo(const EchoCase& echoCase, std::ostream* out) {
  *out << "echo text \"" << echoCase.text << "\"";
}

class ParseEchoTest : public ::testing::TestWithParam<EchoCase> {};

TEST_P(ParseEchoTest, SplitsTheTextFromItsRedirection) {
  const EchoParts parts = ParseEcho(GetParam().text);
  EXPECT_EQ(parts.output, GetParam().output);
  EXPECT_EQ(std::string(parts.text), GetParam().echoed);
  EXPECT_EQ(std::string(parts.target), GetParam().target);
}

// Blanks before `>` stay in the text and those after it go: "two >> OUT" gives "two " and "OUT". A
// pipe loses the blanks on both sides, so "a | sort -r " gives "a" and "sort -r". "a >" still
// counts as a file redirection, with an empty target, so code that opens the target must expect an
// empty name.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseEchoTest,
    ::testing::Values(EchoCase{" a  b ", EchoParts::Output::kConsole, " a  b ", ""},
                      EchoCase{"Don't panic > NOTE.TXT", EchoParts::Output::kFile, "Don't panic ",
                               "NOTE.TXT"},
                      EchoCase{"one>OUT", EchoParts::Output::kFile, "one", "OUT"},
                      EchoCase{"two >> OUT", EchoParts::Output::kAppend, "two ", "OUT"},
                      EchoCase{">OUT", EchoParts::Output::kFile, "", "OUT"},
                      EchoCase{"a | sort -r ", EchoParts::Output::kPipe, "a", "sort -r"},
                      EchoCase{"a >", EchoParts::Output::kFile, "a ", ""}));

TEST(ParseEchoTest, WordsAfterTheFileNameJoinTheText) {
  // The target ends at the first blank; what follows is kept apart, without that blank, instead of
  // being lost.
  const EchoParts parts = ParseEcho("hi > A.TXT more words");
  EXPECT_EQ(parts.target, "A.TXT");
  EXPECT_EQ(parts.textAfterTarget, "more words");
}

struct ExpansionCase {
  std::string line;
  std::string expanded;
};

void PrintTo(const ExpansionCase& expansionCase, std::ostream* out) {
  *out << "line \"" << expansionCase.line << "\"";
}

// Two variables of the environment: one in capitals, one in mixed case.
class ExpandParametersTest : public ::testing::TestWithParam<ExpansionCase> {
 protected:
  // The variables belong to the whole process, so TearDown must remove them again or later tests
  // would see them. The mixed-case value is UTF-8, as the host stores it.
  void SetUp() override {
    setenv("VELTRO_TEST_NAME", "World", 1);
    setenv("Veltro_Test_Mixed", "m\xCE\xB1", 1);
  }
  void TearDown() override {
    unsetenv("VELTRO_TEST_NAME");
    unsetenv("Veltro_Test_Mixed");
  }
};

TEST_P(ExpandParametersTest, ReadsPercentSignsAsDosDoes) {
  // Element 0 is the batch's own name, so %1 is "one" and %3 has nothing behind it.
  EXPECT_EQ(ExpandParameters(GetParam().line, {"GO.BAT", "one", "two"}), GetParam().expanded);
}

// Signs are read from left to right. In "%%%1" the first two give one percent sign and "%1" then
// gives "one". Two single signs enclose a variable name, so "50% and 60% off" asks for " and 60",
// which is not set, and leaves "50 off". In "+%Y-%m-%d" the name is "Y-", which vanishes, "m-"
// stays, and the last sign has no partner and is dropped: "+m-d". Variable names match in any
// case, and the UTF-8 α of a value comes out as the byte E0.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExpandParametersTest,
    ::testing::Values(
        ExpansionCase{"echo %0 %1 %2", "echo GO.BAT one two"},
        ExpansionCase{"echo [%3][%9]", "echo [][]"}, ExpansionCase{"echo %1%2", "echo onetwo"},
        ExpansionCase{"echo 100%%", "echo 100%"}, ExpansionCase{"echo %%1 is %1", "echo %1 is one"},
        ExpansionCase{"echo %%%1", "echo %one"},
        ExpansionCase{"for %%f in (*) do echo %%f", "for %f in (*) do echo %f"},
        ExpansionCase{"echo hello %VELTRO_TEST_NAME%!", "echo hello World!"},
        ExpansionCase{"echo %veltro_test_name%", "echo World"},
        ExpansionCase{"echo %VELTRO_TEST_MIXED%", "echo m\xE0"},
        ExpansionCase{"echo [%VELTRO_TEST_UNSET%]", "echo []"},
        ExpansionCase{"echo %VELTRO_TEST_NAME%%1", "echo Worldone"},
        ExpansionCase{"echo 50% off", "echo 50 off"},
        ExpansionCase{"echo 50% and 60% off", "echo 50 off"}, ExpansionCase{"echo %", "echo "},
        ExpansionCase{"date +%Y-%m-%d", "date +m-d"}));

TEST(BatchParametersTest, AreTheNameThenTheWords) {
  // Tabs separate words as blanks do. A quoted stretch holds its blanks together and keeps its
  // quotes, even in the middle of a word, and a quote that is never closed runs to the end.
  EXPECT_EQ(BatchParameters("X.BAT", "  a\tb  c "), (std::vector<Text>{"X.BAT", "a", "b", "c"}));
  EXPECT_EQ(BatchParameters("X.BAT", "\"a b\" c\"d e\"f \"g"),
            (std::vector<Text>{"X.BAT", "\"a b\"", "c\"d e\"f", "\"g"}));
  // Without arguments only the name is left, so the list is not empty.
  EXPECT_EQ(BatchParameters("X.BAT", ""), (std::vector<Text>{"X.BAT"}));
}

struct PatternCase {
  std::string pattern;
  std::string name;
  bool matches;
};

void PrintTo(const PatternCase& patternCase, std::ostream* out) {
  *out << "\"" << patternCase.pattern << "\" against \"" << patternCase.name << "\"";
}

class MatchesDosPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(MatchesDosPatternTest, MatchesAsDosDoes) {
  EXPECT_EQ(MatchesDosPattern(GetParam().pattern, GetParam().name), GetParam().matches);
}

// `?` takes exactly one character, so "A?" refuses both "a" and "ab.txt". A pattern ending in ".*"
// also fits a name without any extension: "*.*" takes README and "?.*" takes x. "D*A.*" fits
// DATA.TXT with `*` as "AT", but DATUM.TXT has no A right before its dot. An empty pattern fits
// only an empty name.
INSTANTIATE_TEST_SUITE_P(
    Patterns, MatchesDosPatternTest,
    ::testing::Values(PatternCase{"*.TXT", "notes.txt", true},
                      PatternCase{"*.TXT", "notes.txt.old", false},
                      PatternCase{"*.*", "README", true}, PatternCase{"*.*", "a.b", true},
                      PatternCase{"*", "a.b", true}, PatternCase{"A?", "ab", true},
                      PatternCase{"A?", "a", false}, PatternCase{"A?", "ab.txt", false},
                      PatternCase{"?.*", "x", true}, PatternCase{"D*A.*", "DATA.TXT", true},
                      PatternCase{"D*A.*", "DATUM.TXT", false},
                      PatternCase{"*A*A*", "banana", true}, PatternCase{"", "", true},
                      PatternCase{"", "x", false}));

}  // namespace
}  // namespace veltro::batch
