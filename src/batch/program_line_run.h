#pragma once

#include <string>
#include <string_view>

#include "batch/batch_frame.h"
#include "batch/program_line.h"
#include "batch/program_lookup.h"

namespace veltro::batch {

// Runs a program line of a DOS batch, whose text is `text`: each program looked up as
// FindDosProgram does (the first one's lookup may be given as `first`), with DOS's splitting of
// its arguments and their quotes removed; a program of the host gets the words with "*" or "?"
// expanded to the names they match on the drive. The redirections are done here, DOS names
// mapped through the drives and NUL the null device, and each program's output reaches the
// next one through a temporary file, as on DOS. With `input`, the first program reads that
// text. A program that is not there ends the line with "Bad command or file name".
void RunProgramLine(BatchFrame& frame, std::string_view text, const ProgramLine& line,
                    const Program* first = nullptr, const std::string* input = nullptr);

}  // namespace veltro::batch
