#!/usr/bin/env bash
# Builds veltro and runs every test: the plain suite, the pictures of the demo in xterm
# (scripts/screenshot.sh), the suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# the Windows build and its tests under wine (scripts/windows.sh), then every fuzz target for a
# minute when clang is there (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh --test
jobs=$(nproc)
# Each step's last words, printed again together at the end.
summary=()

run_suite() {
  local folder=$1
  shift
  cmake -S . -B "$folder" -G Ninja "$@" >/dev/null
  cmake --build "$folder" -j "$jobs"
  ctest --test-dir "$folder" --output-on-failure -j "$jobs" | tee "$folder/ctest.log"
  summary+=("$folder: $(grep -E 'tests passed' "$folder/ctest.log")")
}

echo "== tests =="
# The micro-benchmarks are compiled with it (not run), so that they keep up with the code.
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVELTRO_BENCH=ON
echo "== screenshots =="
VELTRO_BUILD=build scripts/screenshot.sh build/screenshots
summary+=("screenshots: made in build/screenshots")
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELTRO_SANITIZE=ON -DBUILD_TESTING=ON
echo "== Windows build and tests under wine =="
scripts/windows.sh | tee build/windows.log
summary+=("build-windows: $(grep -E 'tests passed' build/windows.log), demo loop under cmd.exe passed")
echo "== fuzz targets =="
scripts/fuzz.sh | tee build/fuzz.log
summary+=("$(tail -n 1 build/fuzz.log)")

echo "== summary =="
printf '%s\n' "${summary[@]}"
