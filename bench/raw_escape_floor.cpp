// The least a full-screen program can do for a key, as a floor for the CPU a key costs: it
// writes a first frame, then for every key it reads writes the same bytes again, raw, as
// recorded from veltro; a lone ESC ends it. bench/compare.py runs it beside veltro.
// Usage: raw_escape_floor FIRST-FRAME KEY-FRAME
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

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
  if (argc != 3) {
    std::cerr << "usage: raw_escape_floor FIRST-FRAME KEY-FRAME\n";
    return 2;
  }
  const std::string firstFrame = FileBytes(argv[1]);
  const std::string keyFrame = FileBytes(argv[2]);
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  WriteAll(firstFrame);
  char key[64];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, key, sizeof key);
    if (got <= 0 || (got == 1 && key[0] == kEscape)) break;
    if (!WriteAll(keyFrame)) break;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
