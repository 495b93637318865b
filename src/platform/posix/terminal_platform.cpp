#include "platform/posix/terminal_platform.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/terminal_output.h"
#include "platform/posix/terminal_tones.h"
#include "platform/stop.h"

namespace veltro::platform {
namespace {

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;
constexpr size_t kReadSize = 4096;

TerminalSize CurrentSize() {
  winsize size{};
  if (ioctl(kOutputFd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return {};
  }
  return {size.ws_row, size.ws_col};
}

}  // namespace

bool StandardStreamsAreTerminals() {
  return isatty(kInputFd) == 1 && isatty(kOutputFd) == 1;
}

TerminalPlatform::TerminalPlatform(Files files)
    : Platform(std::move(files)),
      mode_(kInputFd, kOutputFd),
      signals_(mode_),
      renderer_(ColourDepthFor(std::getenv("TERM"), std::getenv("COLORTERM")),
                TerminalAbilitiesFor(
                    {std::getenv("TERM"), std::getenv("TMUX"), std::getenv("XTERM_VERSION")})),
      bellIsTunable_(BellIsTunable(std::getenv("TERM"))),
      size_(CurrentSize()) {
  mode_.Enter();
}

TerminalPlatform::~TerminalPlatform() {
  Restore();
}

void TerminalPlatform::Restore() {
  signals_.RestoreTerminal();
}

void TerminalPlatform::Send(std::string_view bytes) {
  if (!bytes.empty() && mode_.entered()) WriteFully(kOutputFd, bytes);
}

void TerminalPlatform::Present() {
  if (mode_.entered()) Send(renderer_.Frame(screen(), size_));
}

void TerminalPlatform::Bell() {
  Send(BellBytes());
}

void TerminalPlatform::RefusalTone() {
  Send(RefusalToneBytes(bellIsTunable_));
}

// One frame per key: the screen is shown again while waiting only when the terminal asks for
// it (a resize, a continue after a stop).
Key TerminalPlatform::WaitKey() {
  Present();
  for (;;) {
    if (auto key = NextKey()) return *key;
    if (redrawWanted_) {
      redrawWanted_ = false;
      Present();
    }
  }
}

std::optional<Key> TerminalPlatform::NextKey() {
  std::optional<Key> key = decoder_.Next();
  if (!key) key = AwaitInput();
  // While the terminal is too small to show the menu, keys are dropped: the user cannot see
  // what they would do (start a program, delete an item).
  if (renderer_.showingNotice()) return std::nullopt;
  return key;
}

// Waits for input or a signal. Returns the key of held-back bytes when nothing followed them
// within the sequence timeout, else nothing: the bytes read go to the decoder.
std::optional<Key> TerminalPlatform::AwaitInput() {
  const int timeout = decoder_.HasPending() ? kSequenceTimeoutMilliseconds : -1;
  pollfd watched[] = {{kInputFd, POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}};
  signals_.SetWaiting(true);
  const int ready = poll(watched, 2, timeout);
  const int pollError = errno;
  signals_.SetWaiting(false);
  TakeSignals();
  if (ready < 0) {
    if (pollError != EINTR) Stop("Device I/O error");
    return std::nullopt;
  }
  if (ready == 0) return decoder_.Flush();
  if ((watched[0].revents & POLLIN) != 0) {
    ReadInput();
  } else if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    Stop("Hangup");
  }
  return std::nullopt;
}

void TerminalPlatform::ReadInput() {
  char bytes[kReadSize];
  const ssize_t got = read(kInputFd, bytes, sizeof bytes);
  if (got > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<size_t>(got)));
  } else if (got == 0 || errno == EIO) {
    Stop("Hangup");
  } else if (errno != EINTR && errno != EAGAIN) {
    Stop("Device I/O error");
  }
}

void TerminalPlatform::TakeSignals() {
  const ReceivedSignals received = signals_.TakeReceived();
  if (received.redraw) {
    size_ = CurrentSize();
    renderer_.Invalidate();
    redrawWanted_ = true;
  }
  if (received.ending != 0) Stop(StopReportFor(received.ending));
}

}  // namespace veltro::platform
