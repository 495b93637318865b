#include <unistd.h>

#include <string>

#include "batch/batch_output.h"
#include "batch/builtins.h"
#include "batch/console.h"
#include "batch/program_run.h"

namespace veltro::batch {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kClearTerminal = "\x1b[H\x1b[2J";

// "echo text > FILE" and ">> FILE": the text, as it stands, is written by veltro-batch itself.
void EchoToFile(BatchFrame& frame, const EchoParts& parts) {
  Text text(parts.text);
  if (!parts.textAfterTarget.empty()) text += " " + Text(parts.textAfterTarget);
  WriteToRedirection(frame, parts, ToHostText(text) + Text(kLineEnd));
}

}  // namespace

void RunBuiltIn(BatchFrame& frame, const EchoForm& form) {
  auto& session = frame.session;
  switch (form.action) {
    case EchoForm::Action::kShowState:
      return Say(frame, Text(MessageText(DosMessage::kEchoIs)) + (session.echo ? "on" : "off"));
    case EchoForm::Action::kSwitch:
      session.echo = form.on;
      return;
    case EchoForm::Action::kWrite:
      break;
  }
  const EchoParts& parts = form.parts;
  switch (parts.output) {
    case EchoParts::Output::kConsole:
      return Say(frame, parts.text);
    case EchoParts::Output::kFile:
    case EchoParts::Output::kAppend:
      if (parts.target.empty()) return Say(frame, DosMessage::kSyntaxError);
      return EchoToFile(frame, parts);
    case EchoParts::Output::kPipe:
      if (parts.target.empty()) return Say(frame, DosMessage::kSyntaxError);
      return RunPipeTarget(frame, parts.target, ToHostText(parts.text) + "\n");
  }
}

void RunBuiltIn(BatchFrame& frame, const SyntaxErrorForm&) {
  Say(frame, DosMessage::kSyntaxError);
}

void RunBuiltIn(BatchFrame& frame, const PauseForm&) {
  WaitForKey(frame.session);
}

void RunBuiltIn(BatchFrame&, const RemarkForm&) {}

void RunBuiltIn(BatchFrame& frame, const ClearScreenForm&) {
  if (isatty(STDOUT_FILENO) == 1) frame.session.out << kClearTerminal << std::flush;
}

}  // namespace veltro::batch
