#include "platform/posix/terminal_signals.h"

#include "platform/files.h"
#include "platform/posix/held_stop_signals.h"
#include "platform/stop.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace veltro::platform {
namespace {

// The ending signals, then those of a suspension and of a resize.
constexpr std::array kOtherHandledSignals = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr size_t kHandledCount = kEndingSignals.size() + kOtherHandledSignals.size();
constexpr std::array<int, kHandledCount> kHandledSignals = [] {
  std::array<int, kHandledCount> handled{};
  size_t next = 0;
  for (const auto& ending : kEndingSignals) handled[next++] = ending.signal;
  for (const int other : kOtherHandledSignals) handled[next++] = other;
  return handled;
}();

// Signal handlers reach the program only through static state: this is the one place of it,
// set up before the handlers are installed and cleared after they are gone.
struct HandlerState {
  TerminalMode* mode = nullptr;
  int wakeWrite = -1;
  volatile std::sig_atomic_t waiting = 0;
  struct sigaction found[kHandledCount] = {};
};
HandlerState handlerState;

bool IsEnding(int signal) {
  for (const auto& ending : kEndingSignals) {
    if (ending.signal == signal) return true;
  }
  return false;
}

sigset_t HandledSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kHandledSignals) sigaddset(&set, signal);
  return set;
}

void SetDisposition(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = HandledSet();
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

void Notify(int signal) {
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t ignored = write(handlerState.wakeWrite, &byte, 1);
}

// Restores the terminal, then lets the signal do what it would have done.
void EndProcess(int signal) {
  handlerState.mode->Leave();
  SetDisposition(signal, SIG_DFL);
  raise(signal);  // delivered when the handler returns, as the signal is held off until then
}

// Restores the terminal and stops; SIGCONT's handler takes over when the process goes on.
void Suspend(void (*handler)(int)) {
  handlerState.mode->Leave();
  SetDisposition(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  SetDisposition(SIGTSTP, handler);
}

void OnSignal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGTSTP) {
    Suspend(OnSignal);
  } else if (signal == SIGCONT) {
    // A terminal that refuses the menu's settings on the way back is lost, as after a hangup.
    if (handlerState.mode->Enter()) {
      Notify(signal);
    } else if (handlerState.waiting != 0) {
      Notify(SIGHUP);
    } else {
      EndProcess(SIGHUP);
    }
  } else if (IsEnding(signal) && handlerState.waiting == 0) {
    EndProcess(signal);
  } else {
    Notify(signal);
  }
  errno = savedErrno;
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
  for (size_t i = 0; i < kHandledCount; ++i) {
    sigaction(kHandledSignals[i], nullptr, &handlerState.found[i]);
    SetDisposition(kHandledSignals[i], OnSignal);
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

ReceivedSignals TerminalSignals::TakeReceived() {
  ReceivedSignals received;
  unsigned char bytes[64];
  ssize_t got = 0;
  while ((got = read(wakeRead_.get(), bytes, sizeof bytes)) > 0 || (got < 0 && errno == EINTR)) {
    for (ssize_t i = 0; i < got; ++i) {
      if (IsEnding(bytes[i])) {
        if (received.ending == 0) received.ending = bytes[i];
      } else {
        received.redraw = true;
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
      sigaction(kHandledSignals[i], &handlerState.found[i], nullptr);
    }
    installed_ = false;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace veltro::platform
