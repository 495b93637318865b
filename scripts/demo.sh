#!/usr/bin/env bash
# Builds veltro and starts the demo menu in its launcher loop, in a fresh copy of examples/
# (demo/), so that editing the demo menu never touches the repository's own files.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build
rm -rf demo
cp -R examples demo
cd demo
exec ../build/veltro-batch START.BAT
