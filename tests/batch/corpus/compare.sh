#!/usr/bin/env bash
# Runs veltro-batch on every case of the corpus, each in a fresh copy of its drives, and
# compares its console output and the files it leaves behind with the stored answer: the one
# in veltro/ where the case differs from cmd.exe on purpose (differs.txt says why), else the
# one cmd.exe gave, in expected/.
# With --store, the answers that veltro-batch gives are stored in the cases' veltro/ instead,
# for cases where it differs on purpose.
# Usage: compare.sh [--store] VELTRO-BATCH CORPUS-PROGRAM [CASE...]
set -euo pipefail
store=false
if [ "${1:-}" = --store ]; then
  store=true
  shift
fi
[ $# -ge 2 ] || { echo "Usage: $0 [--store] VELTRO-BATCH CORPUS-PROGRAM [CASE...]" >&2; exit 2; }
batch=$(realpath "$1") program=$(realpath "$2")
shift 2
corpus=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=corpus_lib.sh
. "$corpus/corpus_lib.sh"

failed=0 count=0
for case in $(corpus_cases "$corpus" "$@"); do
  # Each case names its own drives: none of the case before it is left in the environment.
  unset CORPUS_DRIVE_A CORPUS_DRIVE_C CORPUS_DRIVE_D
  name=$(basename "$case")
  count=$((count + 1))
  work=$(mktemp -d)
  corpus_prepare "$case" "$work" "$program"
  drives=()
  for drive in $(corpus_drives "$case"); do
    drives+=(--drive "${drive^^}=$work/$drive")
    export "CORPUS_DRIVE_${drive^^}=$work/$drive"
  done
  args=()
  [ -f "$case/args" ] && read -r -a args <"$case/args"
  (cd "$work/c" && timeout 60 "$batch" --no-pause-on-error "${drives[@]}" \
    "$(corpus_entry "$case")" "${args[@]}" </dev/null >"$work.out" 2>&1) || true
  answer=$(mktemp -d)
  corpus_answer "$work" "$work.out" "$answer"
  if $store; then
    rm -rf "$case/veltro"
    mv "$answer" "$case/veltro"
    rm -rf "$work" "$work.out"
    echo "$name: stored veltro-batch's answer"
    continue
  fi
  expected=$case/expected
  [ -d "$case/veltro" ] && expected=$case/veltro
  if ! diff -u "$expected" "$answer" >"$work.diff"; then
    echo "FAIL: $name differs from ${expected#"$corpus"/}:"
    cat "$work.diff"
    failed=$((failed + 1))
  fi
  rm -rf "$work" "$work.out" "$work.diff" "$answer"
done
echo "$((count - failed)) of $count corpus cases give the stored answer"
[ "$failed" -eq 0 ]
