#!/usr/bin/env bash
# Builds veltro for speed and measures it side by side with dialog and whiptail (where they are
# installed): prints a Markdown table, also written to build-release/bench.md. Arguments go to
# bench/compare.py (for example --runs 3 --scale-max 5 for a quicker run).
set -euo pipefail
cd "$(dirname "$0")/.."
# dialog and whiptail are the programs it compares with; without them it measures veltro alone.
scripts/install-dependencies.sh python3 dialog whiptail ||
  echo "scripts/bench.sh: could not install python3, dialog and whiptail; going on with what is here" >&2
command -v python3 >/dev/null || { echo "scripts/bench.sh: needs python3 (apt-get install python3)" >&2; exit 1; }

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release --target veltro veltro-batch >/dev/null
exec python3 bench/compare.py --build build-release --out build-release/bench.md "$@"
