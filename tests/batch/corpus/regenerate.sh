#!/usr/bin/env bash
# Runs the corpus's batch files with wine's cmd.exe and stores what it gives as each case's
# expected answer (expected/out.txt and expected/files.txt). Builds the corpus programs for
# Windows with mingw-w64 and keeps a private, quiet wine prefix in build-corpus/.
# Usage: tests/batch/corpus/regenerate.sh [CASE...]   (all cases when none is named)
set -euo pipefail
corpus=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$corpus/../../.." && pwd)
# shellcheck source=corpus_lib.sh
. "$corpus/corpus_lib.sh"

"$root/scripts/install-dependencies.sh" mingw-w64 wine wine64
folder=$root/build-corpus
mkdir -p "$folder"
x86_64-w64-mingw32-g++-posix -O2 -static -o "$folder/corpus_stub.exe" "$corpus/corpus_stub.cpp"

export WINEPREFIX=$folder/wineprefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  timeout 300 wineboot -i </dev/null >/dev/null 2>&1
  timeout 60 wineserver -w
fi
devices=$WINEPREFIX/dosdevices
# Drive C: stands for each case's folder while it runs; the prefix gets its own back at the end.
trap 'ln -sfn ../drive_c "$devices/c:"; rm -f "$devices/a:" "$devices/d:"; wineserver -k 2>/dev/null || true' EXIT

for case in $(corpus_cases "$corpus" "$@"); do
  work=$(mktemp -d)
  corpus_prepare "$case" "$work" "$folder/corpus_stub.exe"
  ln -s "$WINEPREFIX/drive_c/windows" "$work/c/windows"
  for drive in $(corpus_drives "$case"); do
    ln -sfn "$work/$drive" "$devices/$drive:"
  done
  args=()
  [ -f "$case/args" ] && read -r -a args <"$case/args"
  entry=$(corpus_entry "$case")
  # "cmd /c START.BAT" would run cmd's own START command.
  [ "$entry" = START.BAT ] && entry='C:\START.BAT'
  (cd "$work/c" && timeout 60 wine cmd /c "$entry" "${args[@]}" \
    </dev/null >"$work.out" 2>&1) || true
  rm "$work/c/windows"
  # wine makes the profile folder of its user on drive C:.
  [ -d "$case/c/users" ] || rm -rf "$work/c/users"
  # cmd.exe echoes a label line while echo is on, DOS never does: that echo (an empty line and
  # the prompt with the label) is left out.
  sed -i -e '/^\r\?$/{N;/\n[A-Z]:\\[^>]*>:[^\n]*$/d;}' "$work.out"
  rm -rf "$case/expected"
  corpus_answer "$work" "$work.out" "$case/expected"
  rm -rf "$work" "$work.out"
  for drive in a d; do rm -f "$devices/$drive:"; done
  echo "$(basename "$case"): stored"
done
