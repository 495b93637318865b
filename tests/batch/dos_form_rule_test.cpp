#include <gtest/gtest.h>

#include <string>

#include "batch/batch_parse.h"

namespace veltro::batch {
namespace {

using Kind = ParsedCommand::Kind;

// In a launch batch, a line that begins with if, for or set is DOS's only in DOS's form; any
// other such line is the shell's, whole.
struct FormCase {
  std::string line;
  bool isDos;
};

// GoogleTest finds this through the namespace of FormCase, so both must stay in the same one; a
// failure then prints the line itself.
void PrintTo(const FormCase& formCase, std::ostream* out) {
  *out << "line \"" << formCase.line << "\"";
}

class DosFormRuleTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(DosFormRuleTest, GoesToTheShellUnlessItHasADosForm) {
  const ParsedCommand parsed = ParseLine(GetParam().line, LineSource::kLaunchBatch);
  EXPECT_EQ(parsed.kind, GetParam().isDos ? Kind::kBuiltIn : Kind::kShell);
  if (parsed.kind == Kind::kShell) {
    EXPECT_EQ(parsed.text, GetParam().line);
  }
}

// A condition without a command is not DOS's form: "if a == b echo same" is a built-in, "if a==b"
// goes to the shell. A keyword followed by == is an operand, so "if exist==x echo y" compares two
// words.
INSTANTIATE_TEST_SUITE_P(
    Spellings, DosFormRuleTest,
    ::testing::Values(
        // if
        FormCase{"if exist MAIN.bat call MAIN.bat", true},
        FormCase{"IF NOT EXIST \"My Games\\RUN.BAT\" echo none", true},
        FormCase{"if errorlevel 1 goto failed", true},
        FormCase{"if not ERRORLEVEL 255 echo below", true},
        FormCase{"if \"%1\"==\"\" goto usage", true}, FormCase{"if a == b echo same", true},
        FormCase{"If Not x==y echo differ", true}, FormCase{"if exist==x echo y", true},
        FormCase{"if [ -d \"$HOME\" ]; then echo yes; fi", false},
        FormCase{"if test -f x; then rm x; fi", false},
        FormCase{"if [ \"$a\" == \"b\" ]; then echo b; fi", false}, FormCase{"if exist", false},
        FormCase{"if exist X.TXT", false}, FormCase{"if errorlevel x echo y", false},
        FormCase{"if errorlevel 1", false}, FormCase{"if ==x echo y", false},
        FormCase{"if a==b", false}, FormCase{"if", false},
        // for
        FormCase{"for %v in (a b c) do echo %v", true},
        FormCase{"FOR %F IN (*.TXT) DO TYPE %F", true},
        FormCase{"for %f in(a,b;c) do echo %f", true}, FormCase{"for %f in () do echo", true},
        FormCase{"for f in *; do echo $f; done", false},
        FormCase{"for i in 1 2 3; do echo $i; done", false},
        FormCase{"for %f in (a b) echo %f", false}, FormCase{"for %f in (a b do echo", false},
        FormCase{"for %% in (a) do echo", false}, FormCase{"for %f in (a) do", false},
        // set
        FormCase{"set", true}, FormCase{"SET Name=value", true}, FormCase{"set NAME=", true},
        FormCase{"set PATH=C:\\DOS;%PATH%", true}, FormCase{"set A=b=c", true},
        FormCase{"set -e", false}, FormCase{"set -o pipefail", false}, FormCase{"set +x", false},
        FormCase{"set -- a=b", false}, FormCase{"set x", false}, FormCase{"set =x", false},
        FormCase{"set a b=c", false},
        // Other built-ins keep the rule of shell syntax.
        FormCase{"del *.TMP", true}, FormCase{"del *.o; make", false}, FormCase{"type A.TXT", true},
        FormCase{"type $HOME/x", false}, FormCase{"cls", true}, FormCase{"shift", true},
        FormCase{"exit", true}, FormCase{"exit $?", false}, FormCase{"rem if [ x ]; then", true}));

}  // namespace
}  // namespace veltro::batch
