#pragma once

#include <string_view>

#include "batch/batch_frame.h"
#include "platform/text.h"

namespace veltro::batch {

// How the pause after a failed program names the program of `command`, a line of the batch that
// `frame` runs: in a launch batch that veltro wrote into the private folder, the item's command
// as the menu holds it, which its item file tells (so C:\DOS\EDIT.COM, not the line EDIT.COM);
// in any other batch, and when the item file is missing or belongs to other lines, the line.
// Blanks and tabs at either end are left out.
Text FailedProgramName(BatchFrame& frame, std::string_view command);

}  // namespace veltro::batch
