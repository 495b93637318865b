// Feeds arbitrary bytes to the parser of batch lines. Whatever the line, every part of the
// parsed command lies inside it, the kind agrees with the part that decided it, the command's
// text parses again as the same command, an if, for or set is built-in only in DOS's form, and
// expanding parameters keeps a line without "%".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_line.h"
#include "batch/batch_parameters.h"
#include "batch/batch_text.h"
#include "batch/dos_forms.h"

namespace {

using veltro::batch::ParsedCommand;
using Kind = ParsedCommand::Kind;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool Inside(std::string_view part, std::string_view whole) {
  return part.empty() ||
         (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

bool SameCommand(const ParsedCommand& a, const ParsedCommand& b) {
  return a.kind == b.kind && a.builtIn == b.builtIn && a.name == b.name &&
         a.argument == b.argument && a.text == b.text;
}

// An if, for or set is built-in only in one of DOS's forms.
bool HasDosForm(const ParsedCommand& parsed) {
  using veltro::batch::BuiltIn;
  switch (parsed.builtIn) {
    case BuiltIn::kIf:
      return veltro::batch::ParseIf(parsed.argument).has_value();
    case BuiltIn::kFor:
      return veltro::batch::ParseFor(parsed.argument).has_value();
    case BuiltIn::kSet:
      return veltro::batch::ParseSet(parsed.argument).has_value();
    default:
      return true;
  }
}

void CheckParts(const ParsedCommand& parsed, std::string_view line) {
  Require(Inside(parsed.text, line) && Inside(parsed.name, line) && Inside(parsed.argument, line));
  switch (parsed.kind) {
    case Kind::kNothing:
      Require(veltro::batch::TrimBoth(parsed.text).empty() && parsed.name.empty());
      break;
    case Kind::kLabel:
      Require(!parsed.text.empty() && parsed.text.front() == ':');
      break;
    case Kind::kDriveChange:
      Require(parsed.name.size() == 2 && parsed.name[1] == ':');
      break;
    case Kind::kVeltro:
      Require(veltro::batch::NamesVeltro(veltro::batch::Unquote(parsed.name)));
      break;
    case Kind::kBatch:
      Require(veltro::EndsWithIgnoringCase(veltro::batch::Unquote(parsed.name), ".BAT"));
      break;
    case Kind::kBuiltIn:
      Require(!parsed.name.empty() && HasDosForm(parsed));
      break;
    case Kind::kProgram:
      Require(!parsed.name.empty());
      break;
    case Kind::kShell:
      Require(!parsed.text.empty());
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const ParsedCommand parsed = veltro::batch::ParseLine(line);
  CheckParts(parsed, line);
  if (parsed.kind != Kind::kLabel && parsed.kind != Kind::kNothing) {
    Require(SameCommand(veltro::batch::ParseCommand(parsed.text), parsed));
  }
  if (parsed.kind == Kind::kBuiltIn && parsed.builtIn == veltro::batch::BuiltIn::kEcho) {
    const auto echo = veltro::batch::ParseEcho(parsed.argument);
    Require(Inside(echo.text, parsed.argument) && Inside(echo.target, parsed.argument));
  }
  const std::vector<veltro::Text> parameters{"T.BAT", "one"};
  const veltro::Text expanded = veltro::batch::ExpandParameters(line, parameters);
  if (line.find('%') == std::string::npos) Require(expanded == line);
  return 0;
}
