#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_parse.h"
#include "batch/batch_reader.h"
#include "batch/batch_session.h"

namespace veltro::batch {

// A batch that takes over when the one that named it ends.
struct HandOver {
  std::filesystem::path file;
  std::vector<Text> parameters;
};

// One batch file as it runs: where its next line starts and how it ends.
struct BatchFrame {
  BatchSession& session;
  BatchFile file;
  // %0 to %9: the name it was called by, then its parameters.
  std::vector<Text> parameters;
  size_t offset = 0;
  bool ended = false;
  // The batch named on a line without CALL.
  std::optional<HandOver> handOver;
  // Where the batch lies, which decides the language of its lines. A batch that veltro wrote
  // holds item commands, whose percent signs are the programs' own and pass through as they
  // stand.
  LineSource source = LineSource::kDosBatch;
};

// Runs one command of a batch line, the "@" and the echo already dealt with.
void RunCommand(BatchFrame& frame, const ParsedCommand& command);

// Runs the command after a built-in's "|" with `input` as its standard input: a program line in
// a DOS batch, a shell command in a launch batch.
void RunPipeTarget(BatchFrame& frame, std::string_view target, const std::string& input);

}  // namespace veltro::batch
