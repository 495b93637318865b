// The least a full-screen program can do for a key, as a floor for the CPU a key costs: it
// writes a first frame, then for every key it reads writes the same bytes again, raw, as
// recorded from veltro; a lone ESC ends it. bench/compare.py runs it beside veltro. With
// --poll it waits for each key as veltro does, in poll() on the key and on a pipe (veltro's
// signal wake-up pipe, which nothing writes here), and then reads it.
// Usage: raw_escape_floor [--poll] FIRST-FRAME KEY-FRAME
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char kEscape = '\x1b';

std::string FileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const bool polls = !arguments.empty() && arguments.front() == "--poll";
  if (polls) arguments.erase(arguments.begin());
  if (arguments.size() != 2) {
    std::cerr << "usage: raw_escape_floor [--poll] FIRST-FRAME KEY-FRAME\n";
    return 2;
  }
  const std::string firstFrame = FileBytes(arguments[0].data());
  const std::string keyFrame = FileBytes(arguments[1].data());
  int wakePipe[2];
  if (polls && pipe(wakePipe) != 0) return 1;
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  WriteAll(firstFrame);
  char key[64];
  for (;;) {
    if (polls) {
      pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
      if (poll(watched, 2, -1) < 0) break;
    }
    const ssize_t got = read(STDIN_FILENO, key, sizeof key);
    if (got <= 0 || (got == 1 && key[0] == kEscape)) break;
    if (!WriteAll(keyFrame)) break;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
