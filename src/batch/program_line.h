#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace veltro::batch {

// One program of a program line, with its redirections, as DOS reads them.
struct ProgramStage {
  // The program's name and its arguments, as written: a word in double quotes may hold blanks
  // and "<", ">" and "|", and keeps its quotes here.
  std::vector<std::string_view> words;
  // "< FILE": the file its input comes from.
  std::string_view input;
  // "> FILE", or ">> FILE" when `append`: the file its output goes to.
  std::string_view output;
  bool append = false;
};

// A program line: programs joined by "|", each one's output the next one's input.
struct ProgramLine {
  std::vector<ProgramStage> stages;
};

// Reads `text` as DOS reads a line that names a program. Nothing when it is malformed: a
// redirection without a file name, or a "|" with no program on one of its sides.
std::optional<ProgramLine> ParseProgramLine(std::string_view text);

}  // namespace veltro::batch
