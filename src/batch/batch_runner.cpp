#include "batch/batch_runner.h"

#include "batch/batch_frame.h"
#include "batch/batch_reader.h"
#include "batch/batch_text.h"

namespace veltro::batch {
namespace {

constexpr std::string_view kBatchFileMissing = "Batch file missing";

// A line: label lines and empty lines do nothing; "@" in front keeps the line from being
// echoed.
void RunLine(BatchFrame& frame, std::string_view line) {
  std::string_view text = TrimFront(line);
  if (text.empty() || LabelOf(text)) return;
  const bool silent = text.front() == '@';
  if (silent) text = TrimFront(text.substr(1));
  if (text.empty()) return;
  auto& session = frame.session;
  if (session.echo && !silent) {
    session.out << "\n"
                << ToHostText(session.drives.CurrentPath(session.drives.currentDrive())) << ">"
                << ToHostText(text) << "\n";
  }
  RunCommand(frame, text);
}

}  // namespace

void RunBatch(BatchSession& session, std::filesystem::path file) {
  for (;;) {
    BatchFrame frame{session, std::move(file), 0, false, std::nullopt};
    while (!frame.ended) {
      const auto bytes = ReadBatchFile(frame.file);
      if (!bytes) {
        session.out << kBatchFileMissing << "\n";
        break;
      }
      const auto line = NextLine(*bytes, frame.offset);
      if (!line) break;
      RunLine(frame, *line);
    }
    if (!frame.handOver) return;
    file = *frame.handOver;
  }
}

}  // namespace veltro::batch
