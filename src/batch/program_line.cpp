#include "batch/program_line.h"

#include "batch/batch_text.h"

namespace veltro::batch {
namespace {

constexpr std::string_view kOperators = "<>|";
constexpr char kPipe = '|';
constexpr char kInput = '<';

}  // namespace

std::optional<ProgramLine> ParseProgramLine(std::string_view text) {
  ProgramLine line;
  line.stages.emplace_back();
  for (;;) {
    text = TrimFront(text);
    if (text.empty()) break;
    ProgramStage& stage = line.stages.back();
    const char mark = text.front();
    if (kOperators.find(mark) == std::string_view::npos) {
      const auto [word, rest] = SplitQuotedWord(text, kOperators);
      stage.words.push_back(word);
      text = rest;
      continue;
    }
    text.remove_prefix(1);
    if (mark == kPipe) {
      if (stage.words.empty()) return std::nullopt;
      line.stages.emplace_back();
      continue;
    }
    const bool append = mark != kInput && !text.empty() && text.front() == '>';
    if (append) text.remove_prefix(1);
    const auto [file, rest] = SplitQuotedWord(text, kOperators);
    if (file.empty()) return std::nullopt;
    if (mark == kInput) {
      stage.input = file;
    } else {
      stage.output = file;
      stage.append = append;
    }
    text = rest;
  }
  if (line.stages.size() > 1 && line.stages.back().words.empty()) return std::nullopt;
  return line;
}

}  // namespace veltro::batch
