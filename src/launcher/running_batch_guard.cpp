/*
 * Finds the host file behind a name and compares it with the batch files that run now. One
 * function returns the answer, the other stops with a report on a match; for both, a name without
 * a host file is not running.
 */
#include "launcher/running_batch_guard.h"

#include <filesystem>
#include <system_error>

#include "platform/cp437.h"
#include "platform/running_batches.h"
#include "platform/stop.h"

namespace veltro::launcher {
namespace {

constexpr const char* kAdvice =
    "a menu's launch batch is named after the menu; give the menu or its loop another name";

// Whether the host file `target` is one of the batch files that run now.
bool IsRunning(const std::filesystem::path& target) {
  for (const auto& running : platform::RunningBatches()) {
    std::error_code error;
    // This compares the files themselves, so two spellings of one path match. With `error` passed,
    // a failed comparison gives false instead of throwing, and the search goes on.
    if (std::filesystem::equivalent(target, running, error)) return true;
  }
  return false;
}

}  // namespace

bool IsRunningBatch(const platform::Files& files, const Text& name) {
  const auto target = files.OnHost(name);
  return target && IsRunning(*target);
}

void RefuseToChangeRunningBatch(const platform::Files& files, const Text& name,
                                BatchChange change) {
  const auto target = files.OnHost(name);
  if (!target || !IsRunning(*target)) return;
  platform::Stop(change == BatchChange::kReplace ? platform::Failure::kRunningBatchReplaced
                                                 : platform::Failure::kRunningBatchDeleted,
                 platform::Utf8ToCp437(target->filename().string()), kAdvice);
}

}  // namespace veltro::launcher
