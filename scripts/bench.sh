#!/usr/bin/env bash
# Builds veltro for speed and measures it side by side with dialog and whiptail (where they are
# installed): prints a Markdown table, also written to build-release/bench.md. Arguments go to
# bench/compare.py (for example --runs 3 --scale-max 5 for a quicker run, or --before DIR for
# an older commit's build beside this one).
set -euo pipefail
cd "$(dirname "$0")/.."
# dialog and whiptail are the programs it compares with; without them it measures veltro alone.
# valgrind counts the instructions of a key; the floor of a key's cost is built with the
# micro-benchmarks, which need libbenchmark-dev.
scripts/install-dependencies.sh python3 dialog whiptail valgrind libbenchmark-dev ||
  echo "scripts/bench.sh: could not install the packages it uses; going on with what is here" >&2
command -v python3 >/dev/null || { echo "scripts/bench.sh: needs python3 (apt-get install python3)" >&2; exit 1; }

bench=OFF
dpkg -s libbenchmark-dev >/dev/null 2>&1 && bench=ON
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DVELTRO_BENCH=$bench >/dev/null
targets=(veltro veltro-batch)
[ $bench = ON ] && targets+=(raw_escape_floor)
cmake --build build-release --target "${targets[@]}" >/dev/null
exec python3 bench/compare.py --build build-release --out build-release/bench.md "$@"
