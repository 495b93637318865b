#pragma once

#include "platform/files.h"
#include "platform/text.h"

namespace veltro::launcher {

// Whether the file `name` is one of the batch files that the command interpreter running veltro
// runs now, as veltro-batch lists them in its environment: a menu named START run by START.BAT
// would otherwise write its launch batch over its own loop (names are found ignoring case).
bool IsRunningBatch(const platform::Files& files, const Text& name);

enum class BatchChange { kReplace, kDelete };

// Stops with a report that says so, before anything is written, when `change` to the file
// `name` would replace or delete a running batch file.
void RefuseToChangeRunningBatch(const platform::Files& files, const Text& name, BatchChange change);

}  // namespace veltro::launcher
