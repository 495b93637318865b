#!/usr/bin/env bash
# Cross-builds veltro for Windows with mingw-w64 (in build-windows/) and tests it under wine:
# the unit tests, then the demo loop run by wine's cmd.exe in tmux and the console given back
# to cmd.exe as it was. Wine runs quiet and private: its prefix lies in build-windows/, with no
# display.
# Usage: scripts/windows.sh [CMAKE_OPTION...], RelWithDebInfo by default.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh mingw-w64 wine wine64
folder=build-windows
jobs=${VELTRO_JOBS:-$(nproc)}

export WINEPREFIX=$PWD/$folder/wineprefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true' EXIT
# A new wine prefix takes a while: it is made while the programs build.
prefix_pid=
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Making the wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  (timeout 300 wineboot -i </dev/null >/dev/null 2>&1 && timeout 60 wineserver -w) &
  prefix_pid=$!
fi

echo "== Windows build (mingw-w64) =="
cmake -S . -B "$folder" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "$@" >/dev/null
cmake --build "$folder" -j "$jobs"
if [ -n "$prefix_pid" ]; then
  wait "$prefix_pid" || { echo "windows: wineboot could not make $WINEPREFIX" >&2; exit 1; }
fi
# The demo check maps drive C: to its folder for a while; a run cut short leaves it there.
ln -sfn ../drive_c "$WINEPREFIX/dosdevices/c:"

echo "== Windows unit tests under wine =="
timeout 600 ctest --test-dir "$folder" --output-on-failure --timeout 120 -j "$jobs"

echo "== the demo loop under wine's cmd.exe =="
timeout 300 bash tests/e2e/windows_demo_loop.sh "$PWD/$folder/veltro.exe" "$PWD/examples"
echo "== the console given back to cmd.exe under wine =="
timeout 300 bash tests/e2e/windows_console_back.sh "$PWD/$folder/veltro.exe" "$PWD/examples"
