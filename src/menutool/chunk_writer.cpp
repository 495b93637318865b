#include "menutool/chunk_writer.h"

namespace veltro::menutool {
namespace {

constexpr size_t kChunkSize = size_t{1} << 20;

}  // namespace

ChunkWriter::ChunkWriter(const platform::ByteSink& sink) : sink_(sink) {
  chunk_.reserve(kChunkSize);
}

ChunkWriter::~ChunkWriter() = default;

void ChunkWriter::Append(std::string_view bytes) {
  if (chunk_.size() + bytes.size() > kChunkSize) Flush();
  if (bytes.size() >= kChunkSize) {
    sink_(bytes);
  } else {
    chunk_ += bytes;
  }
}

void ChunkWriter::Flush() {
  if (!chunk_.empty()) sink_(chunk_);
  chunk_.clear();
}

}  // namespace veltro::menutool
