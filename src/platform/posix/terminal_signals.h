#pragma once

#include <string>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/terminal_mode.h"

namespace veltro::platform {

// What the signals that came mean for the key wait.
struct ReceivedSignals {
  bool redraw = false;       // the terminal was resized, or the program continued after a stop
  bool stopRefused = false;  // a stop (Ctrl+Z) that cannot happen without job control
  int ending = 0;            // the signal that ends the program, 0 for none
};

// The report that a signal ending the program stops it with ("Interrupted", "Terminated",
// "Hangup", "Quit").
std::string StopReportFor(int signal);

// The program's signal handling while it owns the terminal. The ending signals (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT and the others of kEndingSignals) that come while the key wait waits
// wake it through a pipe, so that the program ends in order; at any other moment they restore
// the terminal and end the process as they would have, except while a file is being replaced:
// there they are held off (HeldStopSignals) and take effect right after. Every other signal
// whose default ends the process (a crash of the program's own, an abort, SIGXCPU, SIGSYS...)
// gives the terminal back, removes the file a save was writing and ends the process as it would
// have, on a stack of its own so that a stack overflow does too, and so does std::terminate.
// SIGTSTP, SIGTTIN and SIGTTOU restore the terminal and stop, unless the process group has no
// job control (the stop would never happen): the menu then goes on, and the key wait rings the
// refusal tone. SIGCONT enters the menu's mode again and asks for a redraw, as SIGWINCH does.
// Signal handlers belong to the whole process, so only one TerminalSignals may exist at a time.
class TerminalSignals {
 public:
  explicit TerminalSignals(TerminalMode& mode);
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable when a signal has come.
  int wakeFd() const { return wakeRead_.get(); }
  // While waiting, an ending signal is left to the key wait.
  void SetWaiting(bool waiting);
  // The signals that came since the last call. The wake-up pipe is read only when a handler
  // noted a signal, or when `pipeReady` says a poll found it readable (a byte written after the
  // note was taken).
  ReceivedSignals TakeReceived(bool pipeReady = false);
  // Leaves the terminal mode and puts back the handlers (and the signal stack and the
  // terminate handler) found, with the signals held off in between. Idempotent.
  void RestoreTerminal() noexcept;

 private:
  TerminalMode& mode_;
  FileDescriptor wakeRead_;
  FileDescriptor wakeWrite_;
  bool installed_ = false;
};

}  // namespace veltro::platform
