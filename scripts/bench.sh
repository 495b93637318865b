#!/usr/bin/env bash
# Builds veltro for speed and measures it side by side with dialog and whiptail (where they are
# installed): prints a Markdown table, also written to build-release/bench.md. Arguments go to
# bench/compare.py (for example --runs 3 --scale-max 5 for a quicker run).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v python3 >/dev/null || { echo "scripts/bench.sh: needs python3 (apt-get install python3)" >&2; exit 1; }

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release --target veltro veltro-batch >/dev/null
exec python3 bench/compare.py --build build-release --out build-release/bench.md "$@"
