#include <optional>
#include <string>
#include <vector>

#include "batch/batch_folder.h"
#include "batch/batch_parse.h"
#include "batch/builtins.h"
#include "batch/console.h"
#include "batch/dos_path.h"
#include "batch/environment.h"
#include "platform/cp437.h"

namespace veltro::batch {
namespace {

bool Holds(const BatchFrame& frame, const IfForm& form) {
  switch (form.test) {
    case IfForm::Test::kExist:
      return NameExists(frame.session.batchFolder, frame.session.drives, Unquote(form.left));
    case IfForm::Test::kErrorLevel:
      return frame.session.lastStatus >= form.level;
    case IfForm::Test::kEquals:
      return form.left == form.right;
  }
  return false;
}

// The command with every "%v" of the variable replaced by `value`.
Text Substitute(std::string_view command, char variable, std::string_view value) {
  Text substituted;
  for (size_t i = 0; i < command.size(); ++i) {
    if (command[i] == '%' && i + 1 < command.size() && command[i + 1] == variable) {
      substituted += value;
      ++i;
    } else {
      substituted += command[i];
    }
  }
  return substituted;
}

}  // namespace

void RunBuiltIn(BatchFrame& frame, const GotoForm& form) {
  const std::string* bytes = frame.file.Bytes();
  const auto target = bytes ? FindLabel(*bytes, form.label) : std::nullopt;
  if (!target) {
    Say(frame, DosMessage::kLabelNotFound);
    frame.ended = true;
    return;
  }
  frame.offset = *target;
}

void RunBuiltIn(BatchFrame& frame, const IfForm& form) {
  if (Holds(frame, form) != form.negated)
    RunCommand(frame, ParseCommand(form.command, frame.source));
}

void RunBuiltIn(BatchFrame& frame, const ForForm& form) {
  std::vector<Text> values;
  for (const std::string_view word : form.set) {
    if (!HasWildcards(word)) {
      values.emplace_back(word);
    } else {
      for (Text& name : MatchingNames(frame.session.drives, Unquote(word))) values.push_back(name);
    }
  }
  const size_t offset = frame.offset;
  for (const Text& value : values) {
    // A goto, an exit or a batch that takes over ends the loop.
    if (frame.ended || frame.session.stopped || frame.offset != offset) return;
    const Text command = Substitute(form.command, form.variable, value);
    // Each command shows while the echo is on, whatever the "@" of the for line: "do @echo"
    // keeps one quiet.
    const ParsedCommand parsed = ParseLine(command, frame.source);
    if (frame.session.echo && !parsed.silent) EchoCommand(frame.session, command);
    RunCommand(frame, parsed);
  }
}

void RunBuiltIn(BatchFrame& frame, const SetForm& form) {
  if (form.name.empty()) {
    for (const Text& line : ListVariables()) Say(frame, line);
    return;
  }
  SetVariable(form.name, form.value);
}

void RunBuiltIn(BatchFrame& frame, const ShiftForm&) {
  if (!frame.parameters.empty()) frame.parameters.erase(frame.parameters.begin());
}

void RunBuiltIn(BatchFrame& frame, const ExitForm& form) {
  if (form.status) frame.session.lastStatus = *form.status;
  frame.ended = true;
  frame.session.stopped = true;
}

}  // namespace veltro::batch
