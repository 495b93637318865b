#pragma once

namespace veltro::batch {

// How a wait for a key ended.
enum class PauseEnd { kKey, kInterrupt };

// Waits for one key on the terminal `fd`, without waiting for ENTER and without echo; what the
// key sent beyond its first byte (the rest of an escape sequence) is dropped so that it does not
// reach the next program. The terminal's settings are restored before this returns.
//
// The terminal's signal keys: Ctrl+C ends the wait as kInterrupt, so that the batch can ask
// whether to end; Ctrl+\ ends the process group as it would have, and Ctrl+Z stops it, each only
// after the terminal was restored; after a stop the wait goes on in the same mode. When `fd` is
// not a terminal, one byte is read.
PauseEnd WaitForPauseKey(int fd);

// Waits on the terminal `fd`, as WaitForPauseKey does, for Y or N in either case: true for Y.
// Other keys are dropped; Ctrl+C, the end of the input and a read error answer Y.
bool WaitForYesOrNo(int fd);

}  // namespace veltro::batch
