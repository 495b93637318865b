// Feeds arbitrary bytes to the parser of batch lines, as a line of a DOS batch or of a launch
// batch (the first byte's lowest bit). Whatever the line, every part of the parsed command lies
// inside it, only a launch batch has shell lines, the kind agrees with the part that decided it,
// the command's text parses again as the same command, an if, for or set is built-in only in DOS's
// form, and expanding parameters keeps a line without "%".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batch/batch_parameters.h"
#include "batch/batch_parse.h"
#include "batch/batch_text.h"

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
  return a.kind == b.kind && a.form.index() == b.form.index() && a.name == b.name &&
         a.argument == b.argument && a.text == b.text;
}

// An if, for or set is built-in only in one of DOS's forms, or as a syntax error of a DOS batch.
bool HasDosForm(const ParsedCommand& parsed, veltro::batch::LineSource source) {
  using namespace veltro::batch;
  if (std::holds_alternative<SyntaxErrorForm>(parsed.form)) return source == LineSource::kDosBatch;
  if (std::holds_alternative<IfForm>(parsed.form)) return ParseIf(parsed.argument).has_value();
  if (std::holds_alternative<ForForm>(parsed.form)) return ParseFor(parsed.argument).has_value();
  if (std::holds_alternative<SetForm>(parsed.form)) return ParseSet(parsed.argument).has_value();
  return true;
}

void CheckParts(const ParsedCommand& parsed, std::string_view line,
                veltro::batch::LineSource source) {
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
      Require(!parsed.name.empty() && HasDosForm(parsed, source));
      break;
    case Kind::kProgram:
      // A line of a DOS batch may be redirections alone ("<X", ">X").
      Require(!parsed.name.empty() || source == veltro::batch::LineSource::kDosBatch);
      if (parsed.program) {
        for (const auto& stage : parsed.program->stages) {
          for (const std::string_view word : stage.words) Require(Inside(word, line));
          Require(Inside(stage.input, line) && Inside(stage.output, line));
        }
      }
      break;
    case Kind::kShell:
      Require(!parsed.text.empty() && source == veltro::batch::LineSource::kLaunchBatch);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const auto source = size > 0 && (data[0] & 1) != 0 ? veltro::batch::LineSource::kLaunchBatch
                                                     : veltro::batch::LineSource::kDosBatch;
  const ParsedCommand parsed = veltro::batch::ParseLine(line, source);
  CheckParts(parsed, line, source);
  if (parsed.kind != Kind::kLabel && parsed.kind != Kind::kNothing) {
    Require(SameCommand(veltro::batch::ParseCommand(parsed.text, source), parsed));
  }
  if (const auto* echo = std::get_if<veltro::batch::EchoForm>(&parsed.form);
      echo != nullptr && parsed.kind == Kind::kBuiltIn) {
    Require(Inside(echo->parts.text, parsed.argument) &&
            Inside(echo->parts.target, parsed.argument));
  }
  const std::vector<veltro::Text> parameters{"T.BAT", "one"};
  const veltro::Text expanded = veltro::batch::ExpandParameters(line, parameters);
  if (line.find('%') == std::string::npos) Require(expanded == line);
  return 0;
}
