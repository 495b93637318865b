#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace veltro::menutool {

// Gathers small pieces of a file being written into chunks for the sink, so that a file of
// many short lines costs one write per chunk; a piece as large as a chunk goes on by itself.
class ChunkWriter {
 public:
  explicit ChunkWriter(const platform::ByteSink& sink);
  ~ChunkWriter();
  ChunkWriter(const ChunkWriter&) = delete;
  ChunkWriter& operator=(const ChunkWriter&) = delete;

  void Append(std::string_view bytes);
  // Sends what is gathered; called before the sink's file is closed.
  void Flush();

 private:
  const platform::ByteSink& sink_;
  std::string chunk_;
};

}  // namespace veltro::menutool
