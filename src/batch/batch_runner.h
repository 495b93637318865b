#pragma once

#include <filesystem>
#include <vector>

#include "batch/batch_reader.h"
#include "batch/batch_session.h"
#include "platform/text.h"

namespace veltro::batch {

// Runs the batch file `file` line by line as DOS's command interpreter does, to its end or to
// the end of the batch that it hands over to; `parameters` are %0 to %9 (the name it was called
// by, then its parameters). The file is read anew whenever it changed, so a batch that is
// changed or deleted while it runs goes on, or ends, as it would on DOS. A batch file that may
// have been planted (MayBePlanted) is not run: one line on `errors` says so, and it ends as a
// missing one, with kMissingBatchStatus.
void RunBatch(BatchSession& session, std::filesystem::path file, std::vector<Text> parameters);
// The same for a batch that may be held in memory.
void RunBatch(BatchSession& session, BatchFile file, std::vector<Text> parameters);

}  // namespace veltro::batch
