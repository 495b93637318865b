#include "platform/posix/terminal_platform.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/posix/terminal_tones.h"
#include "platform/posix/write_all.h"
#include "platform/stop.h"

namespace veltro::platform {
namespace {

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;
constexpr size_t kReadSize = 4096;
constexpr std::string_view kDumbTerminal = "dumb";
// How long after the query of the start the way out waits for the terminal's answer: long
// enough for a terminal across a slow network, short enough for a menu that failed to load.
constexpr std::int64_t kQueryAnswerTimeoutMilliseconds = 500;

std::int64_t MonotonicMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TerminalSize CurrentSize() {
  winsize size{};
  if (ioctl(kOutputFd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return {};
  }
  return {size.ws_row, size.ws_col};
}

TerminalProfile ProfileFromEnvironment() {
  return TerminalProfileFor({std::getenv("TERM"), std::getenv("COLORTERM"), std::getenv("NO_COLOR"),
                             std::getenv("STY"), std::getenv("TMUX")});
}

}  // namespace

bool StandardStreamsAreTerminals() {
  return isatty(kInputFd) == 1 && isatty(kOutputFd) == 1;
}

std::optional<std::string> TerminalTypeProblem(const char* term) {
  if (term == nullptr || *term == '\0') {
    return "TERM is not set, so the terminal's type is unknown; set it, such as "
           "TERM=xterm-256color";
  }
  if (std::string_view(term) == kDumbTerminal) {
    return "the terminal (TERM=dumb) cannot place the cursor; run veltro in a terminal such as "
           "xterm, or set TERM to the terminal's type";
  }
  return std::nullopt;
}

std::optional<std::string> TerminalProblem() {
  if (!StandardStreamsAreTerminals()) {
    return "standard input and standard output must be a terminal";
  }
  return TerminalTypeProblem(std::getenv("TERM"));
}

TerminalPlatform::TerminalPlatform(PlatformOptions options)
    : profile_(ProfileFromEnvironment()),
      mode_(kInputFd, kOutputFd, options.mouse.value_or(profile_.mouseByDefault)),
      signals_(mode_),
      renderer_(profile_.colours, {profile_.eraseTakesBackground, false}),
      bellIsTunable_(BellIsTunable(std::getenv("TERM"))),
      size_(CurrentSize()) {
  if (!mode_.Enter()) {
    Stop(Failure::kDeviceIoError, {},
         "the terminal refused the settings the menu needs (raw input)");
  }
  if (AsksForSynchronizedUpdates(std::getenv("TERM"))) {
    Send(kSynchronizedUpdateQuery);
    synchronized_.Asked();
    queryAnswerDeadline_ = MonotonicMilliseconds() + kQueryAnswerTimeoutMilliseconds;
  }
}

TerminalPlatform::~TerminalPlatform() {
  Restore();
}

void TerminalPlatform::Restore() {
  if (mode_.entered()) AwaitQueryAnswer();
  signals_.RestoreTerminal();
}

// Reads the terminal's input until the answer to the query has come, or the time for it is
// up, or the input fails; keys read meanwhile are dropped, as veltro ends. The time counts from
// the query: a terminal that answers has answered long before a user leaves the menu, so one
// that never answers holds up only a very quick way out.
void TerminalPlatform::AwaitQueryAnswer() noexcept {
  const std::int64_t deadline = queryAnswerDeadline_;
  try {
    // The answer may have come with the last keys, read but not yet taken.
    TakeQueryAnswers();
    while (synchronized_.awaitingAnswer()) {
      const std::int64_t left = deadline - MonotonicMilliseconds();
      if (left <= 0) return;
      pollfd watched{kInputFd, POLLIN, 0};
      const int ready = poll(&watched, 1, static_cast<int>(left));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0 || (watched.revents & POLLIN) == 0) return;
      char bytes[kReadSize];
      const ssize_t got = read(kInputFd, bytes, sizeof bytes);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) return;
      decoder_.Feed(std::string_view(bytes, static_cast<size_t>(got)));
      TakeQueryAnswers();
    }
  } catch (...) {
    // Out of memory on the way out: the terminal is given back all the same.
  }
}

void TerminalPlatform::Send(std::string_view bytes) {
  if (!bytes.empty() && mode_.entered()) WriteAll(kOutputFd, bytes);
}

void TerminalPlatform::Present() {
  if (!mode_.entered()) return;
  // The terminal's answer to the synchronized update query is never waited for: it counts from
  // the frame after it came, so the first frame goes out at once.
  TakeReports();
  // A resize that came while keys were read ahead is drawn in this frame.
  TakeSignals();
  redrawWanted_ = false;
  frame_.clear();
  renderer_.AppendFrame(frame_, screen(), size_);
  // The renderer now holds what the terminal is to show, so the next frame compares only the
  // rows changed after this one.
  screen().ClearDirtyRows();
  synchronized_.Wrap(frame_);
  Send(frame_);
}

void TerminalPlatform::TakeQueryAnswers() {
  while (auto report = decoder_.NextReport()) {
    synchronized_.Take(*report);
    if (IsDeviceAttributes(*report)) renderer_.SetRepeats(RepeatsAfter(profile_, *report));
  }
}

void TerminalPlatform::TakeReports() {
  TakeQueryAnswers();
  mode_.SetSynchronizedUpdates(synchronized_.supported());
}

void TerminalPlatform::ClearScreenForLaunch() {
  mode_.ClearNormalScreenOnLeave();
}

void TerminalPlatform::Bell() {
  Send(BellBytes());
}

void TerminalPlatform::RefusalTone() {
  Send(RefusalToneBytes(bellIsTunable_));
}

Key TerminalPlatform::WaitKey() {
  for (;;) {
    Input input = WaitInput();
    if (const auto* key = std::get_if<Key>(&input)) return *key;
  }
}

// One frame per input: the screen is shown again while waiting only when the terminal asks for
// it (a resize, a continue after a stop).
Input TerminalPlatform::WaitInput() {
  Present();
  for (;;) {
    if (auto input = NextInput()) return *input;
    if (redrawWanted_) Present();
  }
}

std::optional<Input> TerminalPlatform::NextInput() {
  std::optional<Input> input = decoder_.Next();
  if (!input) {
    AwaitInput();
    return std::nullopt;
  }
  // While the terminal is too small to show the menu, keys are dropped: the user cannot see
  // what they would do (start a program, delete an item). ESC still comes through: it only
  // ever leaves or cancels, so the user can always get out.
  if (renderer_.showingNotice() && *input != Input(keys::kEscape)) {
    return std::nullopt;
  }
  if (auto* mouse = std::get_if<MouseEvent>(&*input)) mouse->milliseconds = MonotonicMilliseconds();
  return input;
}

// Waits for input or a signal: the bytes read go to the decoder, and held-back bytes that
// nothing followed within the sequence timeout are taken as complete.
void TerminalPlatform::AwaitInput() {
  const int timeout = decoder_.HasPending() ? kSequenceTimeoutMilliseconds : -1;
  pollfd watched[] = {{kInputFd, POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}};
  signals_.SetWaiting(true);
  const int ready = poll(watched, 2, timeout);
  const int pollError = errno;
  signals_.SetWaiting(false);
  TakeSignals(ready > 0 && (watched[1].revents & POLLIN) != 0);
  if (ready < 0) {
    if (pollError != EINTR) Stop(Failure::kDeviceIoError);
  } else if (ready == 0) {
    decoder_.Flush();
  } else if ((watched[0].revents & POLLIN) != 0) {
    ReadInput();
  } else if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    Stop(Failure::kHangup);
  }
}

void TerminalPlatform::ReadInput() {
  char bytes[kReadSize];
  const ssize_t got = read(kInputFd, bytes, sizeof bytes);
  if (got > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<size_t>(got)));
  } else if (got == 0 || errno == EIO) {
    Stop(Failure::kHangup);
  } else if (errno != EINTR && errno != EAGAIN) {
    Stop(Failure::kDeviceIoError);
  }
}

void TerminalPlatform::TakeSignals(bool pipeReady) {
  const ReceivedSignals received = signals_.TakeReceived(pipeReady);
  if (received.redraw) {
    size_ = CurrentSize();
    renderer_.Invalidate();
    redrawWanted_ = true;
  }
  if (received.stopRefused) RefusalTone();
  if (received.ending != 0) StopForSignal(StopReportFor(received.ending), received.ending);
}

}  // namespace veltro::platform
