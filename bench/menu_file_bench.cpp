// Loading and saving a menu of 1000 items: from and to a file in a temporary folder, and the
// reading and writing of the bytes alone.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench_folder.h"
#include "store/item_edit.h"
#include "store/menu_file.h"

namespace {

using namespace veltro;
using bench::BenchFolder;

constexpr int kItems = 1000;

store::Menu ThousandItemMenu() {
  store::Menu model;
  model.menuName = "BENCH";
  for (int item = 1; item <= kItems; ++item) {
    const std::string n = std::to_string(item);
    model.AppendItem({"Item number " + n + ", a title of some length",
                      "C:\\PROGRAMS\\TOOL" + n + ".EXE /option",
                      {"Help line one of item " + n, "   line two", "   line three",
                       "!!line four of the help area, as long as a line may get"}});
  }
  return model;
}

// The bytes SaveMenu writes for `model`, as one string.
std::string MenuFileBytes(const store::Menu& model) {
  std::string bytes;
  store::WriteMenuFile(model, [&bytes](std::string_view chunk) { bytes += chunk; });
  return bytes;
}

void BM_SaveMenu(benchmark::State& state) {
  const BenchFolder folder;
  const platform::HostFiles files(folder.path());
  const store::Menu model = ThousandItemMenu();
  for (auto _ : state) store::SaveMenu(files, model, model.menuName);
}
BENCHMARK(BM_SaveMenu);

void BM_LoadMenu(benchmark::State& state) {
  const BenchFolder folder;
  const platform::HostFiles files(folder.path());
  store::SaveMenu(files, ThousandItemMenu(), "BENCH");
  for (auto _ : state) {
    store::Menu model;
    model.menuName = "BENCH";
    store::LoadMenu(files, model);
    benchmark::DoNotOptimize(model.itemCount());
  }
}
BENCHMARK(BM_LoadMenu);

void BM_MenuFileBytes(benchmark::State& state) {
  const store::Menu model = ThousandItemMenu();
  for (auto _ : state) benchmark::DoNotOptimize(MenuFileBytes(model));
}
BENCHMARK(BM_MenuFileBytes);

// The writing of a loaded menu whose first item was deleted: its texts are still views of the
// file's bytes, handed on without a copy.
void BM_WriteLoadedMenu(benchmark::State& state) {
  store::OpenedMenuFile file{"BENCH.mnu", platform::ByteBuffer(MenuFileBytes(ThousandItemMenu()))};
  store::Menu model;
  store::ReadMenuFile(file, model);
  store::DeleteItem(model, 1);
  for (auto _ : state) {
    size_t written = 0;
    store::WriteMenuFile(model, [&written](std::string_view chunk) { written += chunk.size(); });
    benchmark::DoNotOptimize(written);
  }
}
BENCHMARK(BM_WriteLoadedMenu);

void BM_ReadMenuFile(benchmark::State& state) {
  const std::string bytes = MenuFileBytes(ThousandItemMenu());
  for (auto _ : state) {
    store::OpenedMenuFile file{"BENCH.mnu", platform::ByteBuffer(bytes)};
    store::Menu model;
    store::ReadMenuFile(file, model);
    benchmark::DoNotOptimize(model.itemCount());
  }
}
BENCHMARK(BM_ReadMenuFile);

}  // namespace
