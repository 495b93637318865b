#pragma once

#include <filesystem>
#include <optional>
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
  // A batch that veltro wrote: its lines hold item commands, whose percent signs are the
  // programs' own and pass through as they stand.
  bool verbatim = false;
};

// Runs one command of a batch line, the "@" and the echo already dealt with.
void RunCommand(BatchFrame& frame, const ParsedCommand& command);

}  // namespace veltro::batch
