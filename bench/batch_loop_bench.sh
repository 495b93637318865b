#!/usr/bin/env bash
# veltro-batch side by side with /bin/sh doing the same work, in one run:
#  - a batch of 100,000 "rem" lines against a shell script of 100,000 ":" lines;
#  - a launcher loop of 20 iterations (veltro, then the item's program) against a plain sh loop
#    that runs the same veltro and hands the same program line, the first of the launch batch,
#    to sh -c.
# The veltro of the loop is a stand-in that plays the user (a launch on each of the first 20
# runs, then ESC), so that no terminal is needed; both loops run the same one. The rounds of
# the two sides alternate, and the medians of ROUNDS rounds and their ratio are reported.
# Usage: bench/batch_loop_bench.sh VELTRO-BATCH [ROUNDS]
set -eu

[ $# -ge 1 ] || { echo "usage: $0 VELTRO-BATCH [ROUNDS]" >&2; exit 2; }
batch_binary=$(realpath "$1")
rounds=${2:-11}
iterations=20
rem_lines=100000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/c"
cp "$batch_binary" "$work/bin/veltro-batch"

# The stand-in veltro: shell built-ins only, so that it costs the same in both loops.
cat >"$work/bin/veltro" <<'VELTRO'
#!/bin/sh
read n < COUNT
n=$((n + 1))
echo $n > COUNT
if [ $n -le ITERATIONS ]; then
  printf '/bin/true\r\nC:\r\nCD \\\r\n' > MAIN.bat
else
  rm -f MAIN.bat
fi
VELTRO
sed -i "s/ITERATIONS/$iterations/" "$work/bin/veltro"
chmod +x "$work/bin/veltro"

printf ':ravix\r\n@echo off\r\nc:\\veltro MAIN\r\nif exist MAIN.bat call MAIN.bat\r\nif exist MAIN.bat goto ravix\r\n' \
  >"$work/c/START.BAT"
cat >"$work/c/loop.sh" <<SH
while :; do
  "$work/bin/veltro" MAIN
  [ -f MAIN.bat ] || break
  IFS= read -r line < MAIN.bat
  sh -c "\${line%?}"
done
SH
{
  printf '@echo off\r\n'
  for _ in $(seq $rem_lines); do printf 'rem a remark\r\n'; done
} >"$work/c/REMS.BAT"
for _ in $(seq $rem_lines); do echo ':'; done >"$work/c/rems.sh"

# nanoseconds COMMAND...: the wall time of one run of COMMAND in the drive folder.
nanoseconds() {
  local start end
  echo 0 >"$work/c/COUNT"
  start=$(date +%s%N)
  (cd "$work/c" && "$@" >/dev/null 2>&1 </dev/null)
  end=$(date +%s%N)
  echo $((end - start))
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# compare NAME 'BATCH COMMAND' 'SHELL COMMAND' COUNT UNIT: both sides, alternating, then the
# report, with the time per UNIT (COUNT of them in a run).
compare() {
  local name=$1 count=$4 unit=$5 batch_times="" shell_times=""
  for _ in $(seq "$rounds"); do
    batch_times+="$(nanoseconds $2)"$'\n'
    shell_times+="$(nanoseconds $3)"$'\n'
  done
  local batch_median shell_median
  batch_median=$(printf '%s' "$batch_times" | median)
  shell_median=$(printf '%s' "$shell_times" | median)
  awk -v name="$name" -v b="$batch_median" -v s="$shell_median" -v n="$count" -v unit="$unit" '
    BEGIN {
      printf "%-26s veltro-batch %9.3f ms  sh %9.3f ms  ratio %.2f  (per %s %.4f ms, %.4f ms)\n",
        name, b / 1e6, s / 1e6, b / s, unit, b / 1e6 / n, s / 1e6 / n
    }'
}

echo "medians of $rounds rounds"
compare "100,000 rem lines" "$work/bin/veltro-batch REMS.BAT" "/bin/sh rems.sh" $rem_lines line
compare "$iterations-iteration launcher loop" "$work/bin/veltro-batch START.BAT" \
  "/bin/sh loop.sh" $iterations iteration
