#!/usr/bin/env bash
# Builds veltro and starts the demo menu in its launcher loop in demo/, a copy of examples/
# made on the first run, so that editing the demo menu never touches the repository's own
# files. Later runs keep demo/ and its edits; remove demo/ to start afresh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build
if [ ! -d demo ]; then
  cp -R examples demo
fi
cd demo
exec ../build/veltro-batch START.BAT
