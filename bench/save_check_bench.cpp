// The save of a changed menu of 10^6 items (or as many as the first argument says), side by side
// in one run: as it was (the stamp compared, then the file replaced) and as edit mode saves now
// (the stamp and the bytes compared, the file replaced, the menu made to view the bytes written).
// The rounds take turns, so that a busy machine slows both alike; prints the median of each and
// their ratio.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "editor/shared_menu.h"
#include "store/menu_file.h"

namespace {

using namespace veltro;
using bench::BenchFolder;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultItems = 1000000;
constexpr int kRounds = 7;

// The bytes of a menu file of `items` items, as a saved one looks.
std::string LargeMenuFile(int items) {
  std::string bytes = " " + std::to_string(items) + "\r\n";
  for (int item = 1; item <= items; ++item) {
    const std::string n = std::to_string(item);
    bytes += "Item number " + n + ", a title of some length\r\nC:\\PROGRAMS\\TOOL" + n +
             ".EXE /option\r\nHelp line one of item " + n +
             "\r\n   line two\r\n   line three\r\n!!line four of the help area, as long\r\n";
  }
  return bytes;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The save as it was: the stamp compared, then the file replaced.
void SaveComparingTheStamp(const platform::Files& files, store::Menu& menu) {
  if (store::MenuFileChanged(files, menu)) throw std::runtime_error("the file changed");
  store::SaveMenu(files, menu, menu.menuName);
  menu.fileStamp = files.Stamp(store::MenuFileName(menu.menuName));
}

// The save as edit mode makes it now.
void SaveComparingTheBytes(const platform::Files& files, store::Menu& menu) {
  if (!editor::MenuFileHoldsMenu(files, menu)) throw std::runtime_error("the file changed");
  editor::SaveSharedMenu(files, menu);
}

struct SaveWay {
  const char* name;
  void (*save)(const platform::Files&, store::Menu&);
};

constexpr std::array kSaveWays = {
    SaveWay{"stamp compared (before)", SaveComparingTheStamp},
    SaveWay{"stamp and bytes compared, written bytes kept (now)", SaveComparingTheBytes},
};

}  // namespace

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : kDefaultItems;
  const BenchFolder folder;
  const platform::HostFiles files(folder.path());
  const std::string bytes = LargeMenuFile(items);
  std::array<store::Menu, kSaveWays.size()> menus;
  std::array<std::vector<double>, kSaveWays.size()> milliseconds;
  for (size_t way = 0; way < kSaveWays.size(); ++way) {
    menus[way].menuName = "MENU" + std::to_string(way);
    files.Replace(store::MenuFileName(menus[way].menuName), bytes);
    store::LoadMenu(files, menus[way]);
  }
  for (int round = 1; round <= kRounds; ++round) {
    for (size_t way = 0; way < kSaveWays.size(); ++way) {
      menus[way].editTitle(1) = "Round " + std::to_string(round);
      const auto started = Clock::now();
      kSaveWays[way].save(files, menus[way]);
      milliseconds[way].push_back(
          std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
  }
  std::printf("Save of a changed menu of %d items (%.1f MB), median of %d alternating rounds:\n",
              items, static_cast<double>(bytes.size()) / 1e6, kRounds);
  for (size_t way = 0; way < kSaveWays.size(); ++way) {
    std::printf("  %-50s %8.1f ms\n", kSaveWays[way].name, Median(milliseconds[way]));
  }
  std::printf("  ratio, now / before: %.2f\n", Median(milliseconds[1]) / Median(milliseconds[0]));
  return 0;
}
