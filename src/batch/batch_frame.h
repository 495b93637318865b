#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "batch/batch_runner.h"

namespace veltro::batch {

// One batch file as it runs: where its next line starts and how it ends.
struct BatchFrame {
  BatchSession& session;
  std::filesystem::path file;
  size_t offset = 0;
  bool ended = false;
  // The batch that takes over when this one ends, named on a line without CALL.
  std::optional<std::filesystem::path> handOver;
};

// Runs one command of a batch line, the "@" and the echo already dealt with.
void RunCommand(BatchFrame& frame, std::string_view text);

}  // namespace veltro::batch
