#include "batch/pause_key.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "platform/posix/terminal_handover.h"

namespace veltro::batch {
namespace {

constexpr std::string_view kProgram = "veltro-batch";
// How long the rest of an escape sequence may take to arrive before it is dropped.
constexpr useconds_t kSequenceRestMicroseconds = 50'000;

struct SignalKey {
  int controlCharacter;  // the index in termios::c_cc
  int signal;
};
constexpr SignalKey kSignalKeys[] = {{VINTR, SIGINT}, {VQUIT, SIGQUIT}, {VSUSP, SIGTSTP}};

// The signal that `byte` stands for under `settings`, when the terminal makes signals of keys.
// The wait reads with signals off so that it can restore the terminal before one takes effect.
std::optional<int> SignalOfKey(const termios& settings, unsigned char byte) {
  if ((settings.c_lflag & ISIG) == 0) return std::nullopt;
  for (const auto& [controlCharacter, signal] : kSignalKeys) {
    const cc_t key = settings.c_cc[controlCharacter];
    if (key != _POSIX_VDISABLE && key == byte) return signal;
  }
  return std::nullopt;
}

termios KeyAtATime(termios settings) {
  settings.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

// One byte, or nothing at the end of input or on a read error.
std::optional<unsigned char> ReadByte(int fd) {
  unsigned char byte = 0;
  for (;;) {
    const ssize_t got = read(fd, &byte, 1);
    if (got == 1) return byte;
    if (got == 0 || errno != EINTR) return std::nullopt;
  }
}

// The answer that `byte` gives to a yes-or-no question, if it gives one.
std::optional<bool> AnswerOf(const termios& settings, unsigned char byte) {
  if (byte == 'y' || byte == 'Y') return true;
  if (byte == 'n' || byte == 'N') return false;
  if (SignalOfKey(settings, byte) == SIGINT) return true;
  return std::nullopt;
}

}  // namespace

bool WaitForYesOrNo(int fd) {
  termios saved{};
  const bool terminal = tcgetattr(fd, &saved) == 0;
  if (terminal) {
    // A terminal that refuses the mode still answers, a line at a time.
    platform::SetTerminalSettings(fd, KeyAtATime(saved));
  }
  std::optional<bool> answer;
  while (!answer) {
    const auto byte = ReadByte(fd);
    answer = byte ? AnswerOf(saved, *byte) : true;
  }
  if (terminal) platform::GiveBackTerminalSettings(fd, saved, kProgram);
  return *answer;
}

PauseEnd WaitForPauseKey(int fd) {
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) {
    ReadByte(fd);
    return PauseEnd::kKey;
  }
  const termios keyAtATime = KeyAtATime(saved);
  for (;;) {
    platform::SetTerminalSettings(fd, keyAtATime);
    const auto byte = ReadByte(fd);
    const auto signal = byte ? SignalOfKey(saved, *byte) : std::nullopt;
    if (!signal) {
      usleep(kSequenceRestMicroseconds);
      tcflush(fd, TCIFLUSH);
    }
    platform::GiveBackTerminalSettings(fd, saved, kProgram);
    if (!signal) return PauseEnd::kKey;
    if (*signal == SIGINT) return PauseEnd::kInterrupt;
    // As the terminal would: to the whole foreground group. A signal the process ignores, and
    // the return from a stop, go back to waiting.
    kill(0, *signal);
  }
}

}  // namespace veltro::batch
