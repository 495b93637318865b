#!/usr/bin/env bash
# Builds every libFuzzer target (each CMake target named *_fuzz) with clang in build-fuzz/ and
# runs each for a bounded time; fails when one finds a crash. Installs clang and its fuzzer
# runtime where apt-get has them; skips, with a message, where they are still missing.
# VELTRO_FUZZ_SECONDS sets the time per target (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${VELTRO_FUZZ_SECONDS:-60}
folder=build-fuzz
jobs=$(nproc)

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

CXX=clang++ cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  >/dev/null
# The targets, as the build names them; CMake's own helper targets are left out.
mapfile -t targets < <(ninja -C "$folder" -t targets all |
  sed -n 's/^\([A-Za-z0-9_]*_fuzz\): phony$/\1/p' | grep -v '^cmake_' | sort -u)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets found" >&2
  exit 1
fi
cmake --build "$folder" -j "$jobs" --target "${targets[@]}"

for target in "${targets[@]}"; do
  binary=$(find "$folder" -type f -name "$target" -perm -u+x | head -n 1)
  corpus=$folder/corpus/$target
  artifacts=$folder/artifacts/$target/
  mkdir -p "$corpus" "$artifacts"
  echo "== fuzz: $target for ${seconds} s =="
  "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts" \
    "$corpus" 2>"$folder/$target.log" || {
    tail -n 60 "$folder/$target.log" >&2
    echo "fuzz: $target failed; the input is in $artifacts" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units' "$folder/$target.log" || true
done
echo "fuzz: ${#targets[@]} targets ran ${seconds} s each without a crash"
