#pragma once

#include "menutool/menu_check.h"
#include "platform/byte_buffer.h"

namespace veltro::menutool {

// Checks a menu file's bytes, which it takes over: errors are what stops veltro from loading
// the menu or from running an item; warnings are what veltro shows, edits or saves otherwise
// than the file holds it (texts longer than their field, lines it never reads, bytes it drops,
// UTF-8 text, a LF that ends no line); notes are what works but may surprise (a command longer
// than its box, which runs whole). The problems go to the sink in line order; the check needs
// no more memory than the bytes.
CheckSummary CheckMenuFile(platform::ByteBuffer fileBytes, const CheckContext& context,
                           const ProblemSink& sink);

}  // namespace veltro::menutool
