#!/usr/bin/env bash
# Builds every libFuzzer target (each CMake target named *_fuzz) with clang in build-fuzz/ and
# runs each for a bounded time; fails when one finds a crash. Installs clang and its fuzzer
# runtime where apt-get has them; skips, with a message, where they are still missing.
# Usage: scripts/fuzz.sh [--seconds N] [TARGET...]
#   --seconds N  the time per target (20 by default; test.sh uses that)
#   TARGET       only these targets (menu_file_fuzz, key_decoder_fuzz, batch_line_fuzz)
# Each target starts from its corpus in tests/fuzz/corpus/TARGET/, which is only read; what the
# run finds lands in build-fuzz/corpus/TARGET/ and a crashing input in build-fuzz/artifacts/.
# The targets run at the same time when VELTRO_JOBS (the number of cores by default) allows.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
wanted=()
while [ $# -gt 0 ]; do
  case $1 in
    --seconds)
      [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: --seconds takes a whole number" >&2; exit 2; }
      seconds=$2
      shift 2
      ;;
    -*) echo "Usage: scripts/fuzz.sh [--seconds N] [TARGET...]" >&2; exit 2 ;;
    *) wanted+=("$1"); shift ;;
  esac
done
folder=build-fuzz
jobs=${VELTRO_JOBS:-$(nproc)}

scripts/install-dependencies.sh clang libclang-rt-dev || echo "fuzz: clang could not be installed"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; the fuzz targets are not run"
  exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: clang++ has no libFuzzer runtime (libclang-rt-dev); the fuzz targets are not run"
  exit 0
fi

CC=clang CXX=clang++ cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=ON >/dev/null
# The targets, as the build names them; CMake's own helper targets are left out.
mapfile -t targets < <(ninja -C "$folder" -t targets all |
  sed -n 's/^\([A-Za-z0-9_]*_fuzz\): phony$/\1/p' | grep -v '^cmake_' | sort -u)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets found" >&2
  exit 1
fi
if [ ${#wanted[@]} -gt 0 ]; then
  for target in "${wanted[@]}"; do
    printf '%s\n' "${targets[@]}" | grep -qx -- "$target" ||
      { echo "fuzz: no target $target (there are: ${targets[*]})" >&2; exit 2; }
  done
  targets=("${wanted[@]}")
fi
cmake --build "$folder" -j "$jobs" --target "${targets[@]}"

# fuzz TARGET: runs the target on its corpus; its output goes to build-fuzz/TARGET.log, its
# exit status to build-fuzz/TARGET.status.
fuzz() {
  local target=$1 status=0
  local corpus=$folder/corpus/$target
  local artifacts=$folder/artifacts/$target/
  mkdir -p "$corpus" "$artifacts"
  "$folder/tests/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "tests/fuzz/corpus/$target" \
    >"$folder/$target.log" 2>&1 || status=$?
  echo "$status" >"$folder/$target.status"
}

echo "fuzz: ${targets[*]} for $seconds s each"
for target in "${targets[@]}"; do
  fuzz "$target" &
  # One after another where there are fewer cores than targets.
  [ "$jobs" -ge ${#targets[@]} ] || wait "$!"
done
wait
failed=0
for target in "${targets[@]}"; do
  if [ "$(cat "$folder/$target.status")" = 0 ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$folder/$target.log")
    echo "fuzz: $target, $runs runs"
  else
    tail -n 60 "$folder/$target.log" >&2
    echo "fuzz: $target failed; the input is in $folder/artifacts/$target/" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: ${#targets[@]} targets ran $seconds s each without a crash"
