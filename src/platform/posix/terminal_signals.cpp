#include "platform/posix/terminal_signals.h"

#include "platform/files.h"
#include "platform/posix/held_stop_signals.h"
#include "platform/posix/recorded_temporary_file.h"
#include "platform/stop.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace veltro::platform {
namespace {

// What a handled signal does.
enum class Action {
  kEnd,       // ends the program in order while it waits for a key (kEndingSignals)
  kCrash,     // ends the process at once, the terminal given back and a save's file removed
  kStop,      // stops, the terminal given back meanwhile
  kContinue,  // the terminal taken again, and the screen redrawn
  kRedraw,    // the screen redrawn (a resize)
};

struct HandledSignal {
  int signal;
  Action action;
};

// Every other signal whose default action ends the process: the faults of the program itself
// (a crash, an assert's abort, a stack overflow), the limits the system enforces (CPU time)
// and those another process may send. SIGPIPE and SIGXFSZ are ignored instead, so that the
// write reports its failure (IgnoreFailedWriteSignals); SIGKILL and SIGSTOP cannot be caught.
constexpr HandledSignal kOtherHandledSignals[] = {
    {SIGILL, Action::kCrash},   // an illegal instruction
    {SIGTRAP, Action::kCrash},  // a breakpoint met without a debugger
    {SIGABRT, Action::kCrash},  // abort: a failed assert, std::terminate
    {SIGBUS, Action::kCrash},   // a file mapped in memory that shrank
    {SIGFPE, Action::kCrash},   // a division by zero
    {SIGSEGV, Action::kCrash},  // a bad pointer, or a stack overflow
#ifdef SIGSTKFLT
    {SIGSTKFLT, Action::kCrash},  // only ever sent
#endif
    {SIGXCPU, Action::kCrash},  // the CPU time limit (ulimit -t) reached
    {SIGIO, Action::kCrash},    // only ever sent: the program asks for no I/O signals
#ifdef SIGPWR
    {SIGPWR, Action::kCrash},  // a power failure, from a UPS daemon
#endif
    {SIGSYS, Action::kCrash},      // a system call a seccomp filter forbids
    {SIGTSTP, Action::kStop},      // Ctrl+Z
    {SIGTTIN, Action::kStop},      // a read of the terminal from the background
    {SIGTTOU, Action::kStop},      // a change of the terminal from the background
    {SIGCONT, Action::kContinue},  // going on after a stop
    {SIGWINCH, Action::kRedraw},   // a resize
};
constexpr size_t kHandledCount = kEndingSignals.size() + std::size(kOtherHandledSignals);
constexpr std::array<HandledSignal, kHandledCount> kHandledSignals = [] {
  std::array<HandledSignal, kHandledCount> handled{};
  size_t next = 0;
  for (const auto& ending : kEndingSignals) handled[next++] = {ending.signal, Action::kEnd};
  for (const auto& other : kOtherHandledSignals) handled[next++] = other;
  return handled;
}();

// The handlers run on a stack of their own, so that a stack overflow (SIGSEGV on the full
// stack) still gives the terminal back.
constexpr size_t kHandlerStackSize = 64 * 1024;
alignas(16) char handlerStack[kHandlerStackSize];

// Signal handlers reach the program only through static state: this is the one place of it,
// set up before the handlers are installed and cleared after they are gone.
struct HandlerState {
  TerminalMode* mode = nullptr;
  int wakeWrite = -1;
  volatile std::sig_atomic_t waiting = 0;
  // Set before a signal's byte is written to the wake-up pipe, cleared before the pipe is read:
  // a key that comes with no signal costs no read of the pipe.
  volatile std::sig_atomic_t notified = 0;
  // Whether a stop would be dropped by the kernel (see StopIsDropped).
  bool stopDropped = false;
  struct sigaction found[kHandledCount] = {};
  stack_t foundStack{};
  std::terminate_handler foundTerminate = nullptr;
};
HandlerState handlerState;

Action ActionOf(int signal) {
  for (const auto& handled : kHandledSignals) {
    if (handled.signal == signal) return handled.action;
  }
  return Action::kRedraw;
}

sigset_t HandledSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const auto& handled : kHandledSignals) sigaddset(&set, handled.signal);
  return set;
}

void SetDisposition(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = HandledSet();
  action.sa_flags = SA_RESTART | SA_ONSTACK;
  sigaction(signal, &action, nullptr);
}

void Notify(int signal) {
  const auto byte = static_cast<unsigned char>(signal);
  handlerState.notified = 1;
  [[maybe_unused]] const ssize_t ignored = write(handlerState.wakeWrite, &byte, 1);
}

// What every end of the process leaves: the terminal as it was found, and no file half saved.
void GiveBack() {
  handlerState.mode->Leave();
  RemoveRecordedTemporaryFile();
}

// Gives everything back, then lets the signal do what it would have done, a core dump
// included. The signal is held off until the handler returns, and is delivered then; a fault
// would come again anyway, as its instruction is run again.
void EndProcess(int signal) {
  GiveBack();
  SetDisposition(signal, SIG_DFL);
  raise(signal);
}

// A process group that is its session leader's, as that of a command that a terminal
// multiplexer, ssh or login started, has no job control: the leader's parent is outside the
// session, so the group is orphaned, and the kernel drops every stop of an orphaned group by
// SIGTSTP, SIGTTIN or SIGTTOU. The menu then keeps the terminal rather than give it back for a
// stop that never comes.
bool StopIsDropped() {
  return getpgrp() == getsid(0);
}

void OnSignal(int signal);

// The terminal taken again after a stop. In the background the terminal is the shell's: it is
// taken when the program comes back to the foreground, which continues it again. A terminal
// that refuses the menu's settings on the way back is lost, as after a hangup.
void Continue() {
  if (!handlerState.mode->InForeground()) return;
  if (handlerState.mode->Enter()) {
    Notify(SIGCONT);
  } else if (handlerState.waiting != 0) {
    Notify(SIGHUP);
  } else {
    EndProcess(SIGHUP);
  }
}

// Gives the terminal back and stops, as `signal` would have done; SIGCONT's handler takes over
// when the process goes on. A stop that cannot happen is refused, and the key wait rings the
// refusal tone.
void Suspend(int signal) {
  if (handlerState.stopDropped) {
    Notify(signal);
    return;
  }
  handlerState.mode->Leave();
  SetDisposition(signal, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  raise(signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  SetDisposition(signal, OnSignal);
  // SIGCONT, held off during this handler, is pending after a real stop. Without it the
  // kernel dropped the stop (the group lost its job control meanwhile): the terminal is taken
  // again at once.
  sigset_t pending;
  sigpending(&pending);
  if (sigismember(&pending, SIGCONT) == 0) {
    Continue();
    Notify(signal);
  }
}

void OnSignal(int signal) {
  const int savedErrno = errno;
  switch (ActionOf(signal)) {
    case Action::kEnd:
      if (handlerState.waiting == 0) {
        EndProcess(signal);
      } else {
        Notify(signal);
      }
      break;
    case Action::kCrash:
      EndProcess(signal);
      break;
    case Action::kStop:
      Suspend(signal);
      break;
    case Action::kContinue:
      Continue();
      break;
    case Action::kRedraw:
      Notify(signal);
      break;
  }
  errno = savedErrno;
}

// std::terminate (an exception that nothing catches where it must be) gives everything back
// first, so that the report of the handler found (the exception's name) reaches the user's
// screen; it ends in abort.
[[noreturn]] void OnTerminate() {
  GiveBack();
  if (handlerState.foundTerminate != nullptr) handlerState.foundTerminate();
  std::abort();
}

}  // namespace

std::string StopReportFor(int signal) {
  for (const auto& ending : kEndingSignals) {
    if (ending.signal == signal) return ending.report;
  }
  return "Signal " + std::to_string(signal);
}

TerminalSignals::TerminalSignals(TerminalMode& mode) : mode_(mode) {
  if (handlerState.mode != nullptr) throw std::logic_error("the terminal's signals are taken");
  // Close-on-exec from the start, so that no program started meanwhile inherits the pipe. A
  // pipe fails for want of file descriptors ("Too many files") as a file does.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) Stop(FileFailure(errno, {}));
  wakeRead_ = FileDescriptor(fds[0]);
  wakeWrite_ = FileDescriptor(fds[1]);
  handlerState.mode = &mode_;
  handlerState.wakeWrite = wakeWrite_.get();
  handlerState.waiting = 0;
  handlerState.stopDropped = StopIsDropped();
  stack_t stack{};
  stack.ss_sp = handlerStack;
  stack.ss_size = sizeof handlerStack;
  sigaltstack(&stack, &handlerState.foundStack);
  handlerState.foundTerminate = std::set_terminate(OnTerminate);
  for (size_t i = 0; i < kHandledCount; ++i) {
    sigaction(kHandledSignals[i].signal, nullptr, &handlerState.found[i]);
    SetDisposition(kHandledSignals[i].signal, OnSignal);
  }
  installed_ = true;
}

TerminalSignals::~TerminalSignals() {
  RestoreTerminal();
  handlerState.mode = nullptr;
  handlerState.wakeWrite = -1;
}

void TerminalSignals::SetWaiting(bool waiting) {
  handlerState.waiting = waiting ? 1 : 0;
}

ReceivedSignals TerminalSignals::TakeReceived(bool pipeReady) {
  ReceivedSignals received;
  if (handlerState.notified == 0 && !pipeReady) return received;
  handlerState.notified = 0;
  unsigned char bytes[64];
  ssize_t got = 0;
  while ((got = read(wakeRead_.get(), bytes, sizeof bytes)) > 0 || (got < 0 && errno == EINTR)) {
    for (ssize_t i = 0; i < got; ++i) {
      const Action action = ActionOf(bytes[i]);
      if (action == Action::kEnd) {
        if (received.ending == 0) received.ending = bytes[i];
      } else {
        received.redraw = true;
        if (action == Action::kStop) received.stopRefused = true;
      }
    }
  }
  return received;
}

void TerminalSignals::RestoreTerminal() noexcept {
  const sigset_t handled = HandledSet();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &handled, &before);
  mode_.Leave();
  if (installed_) {
    for (size_t i = 0; i < kHandledCount; ++i) {
      sigaction(kHandledSignals[i].signal, &handlerState.found[i], nullptr);
    }
    std::set_terminate(handlerState.foundTerminate);
    sigaltstack(&handlerState.foundStack, nullptr);
    installed_ = false;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace veltro::platform
