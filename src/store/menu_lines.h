#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/byte_buffer.h"
#include "platform/text.h"

namespace veltro::store {

// What ends every line a menu file is written with.
inline constexpr std::string_view kLineEnd = "\r\n";

// The bytes of a menu file as its lines are read from them: everything in front of the first
// byte 26 (which ends the file), with every NUL byte dropped.
struct LineSource {
  std::shared_ptr<const platform::ByteBuffer> bytes;
  size_t next = 0;          // where the next line begins
  bool heldBareLf = false;  // a line held a LF that did not follow an ending CR
};

LineSource MakeLineSource(platform::ByteBuffer fileBytes);

// The next line, a view of the source's bytes: the bytes up to a CR, which ends it together
// with a LF right after it. A LF that does not follow an ending CR is text, and so is a CR right
// after such a LF. The last line may end at the end of the bytes. Empty when no bytes are left.
std::optional<std::string_view> ReadLine(LineSource& source);
// Where the line after one whose text ends at `textEnd` begins: behind its CR, and behind the LF
// that follows that CR; the end of the bytes when the line ends there.
size_t NextLineStart(std::string_view bytes, size_t textEnd);

// The text as a written line (its bytes, then CR LF) can hold it so that ReadLine gives it back:
// without NUL and byte 26, without a CR that would end the line early, and without the LF at
// its end that would make the ending CR text.
Text WritableLine(std::string_view text);
// Whether WritableLine gives the text back as it is.
bool IsWritableAsItIs(std::string_view text);

}  // namespace veltro::store
