#!/usr/bin/env bash
# Builds veltro and runs every test, in stages that run at the same time where they can:
#   build        the plain build (GCC), with the micro-benchmarks compiled, not run
#   tests        its suite (CTest)                                           after build
#   screenshots  the pictures of the demo in xterm (scripts/screenshot.sh)  after build
#   sanitize     the suite built with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
#                its coverage of src/, and clang-tidy over src/
#   windows      the Windows build, its tests and the demo loop under wine (scripts/windows.sh)
#   fuzz         every fuzz target for 20 s on its corpus (scripts/fuzz.sh)
# Usage: scripts/test.sh [STAGE...]   (every stage by default; tests and screenshots bring build)
# Prints a line per stage as it ends: its name, passed or FAILED, its seconds and what its test
# runner summed up. Each stage's whole output is in build/logs/STAGE.log; the end of a failed
# stage's log is printed, and test.sh then exits with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

all_stages=(build tests screenshots sanitize windows fuzz)
if [ $# -eq 0 ]; then
  stages=("${all_stages[@]}")
else
  stages=("$@")
  for stage in "${stages[@]}"; do
    printf '%s\n' "${all_stages[@]}" | grep -qx -- "$stage" ||
      { echo "Usage: scripts/test.sh [${all_stages[*]}]..." >&2; exit 2; }
  done
fi
selected() { printf '%s\n' "${stages[@]}" | grep -qx -- "$1"; }
if selected tests || selected screenshots; then selected build || stages+=(build); fi

logs=build/logs
mkdir -p "$logs"
rm -f "$logs"/*.log "$logs"/*.status "$logs"/coverage.txt
# The packages of every stage at once, before the stages run: apt-get cannot run twice at a time.
scripts/install-dependencies.sh --test clang clang-tidy llvm libclang-rt-dev mingw-w64 wine wine64 \
  xvfb xterm screen imagemagick fonts-dejavu-core >"$logs/dependencies.log" 2>&1 ||
  {
    tail -n 20 "$logs/dependencies.log"
    echo "test.sh: the dependencies could not be installed"
    exit 1
  }

# The cores are shared among the builds that run at once: the plain, the sanitizer and the
# Windows build (the fuzz targets are few files). Each takes a share, one core at least.
cores=$(nproc)
builds=0
for stage in build sanitize windows; do ! selected "$stage" || builds=$((builds + 1)); done
[ "$builds" -gt 0 ] || builds=1
jobs=$(((cores + builds - 1) / builds))
# The suites wait on terminals and files much of the time, so they run two tests a core.
test_jobs=$((jobs * 2))
export VELTRO_JOBS=$jobs

# The plain and the Windows build are optimised as a release is, without debug information,
# which would double the time GCC takes for a test file.
release=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")

stage_build() {
  cmake -S . -B build -G Ninja "${release[@]}" -DBUILD_TESTING=ON -DVELTRO_BENCH=ON
  cmake --build build -j "$jobs"
}

stage_tests() {
  ctest --test-dir build --output-on-failure -j "$test_jobs"
}

stage_screenshots() {
  VELTRO_BUILD=build scripts/screenshot.sh build/screenshots
}

# The tests that look at the sources and the package, not at how the code runs: the sanitizer
# stage leaves them to the plain suite.
source_checks='^(format|include_check.*|install|completions)$'

# major PROGRAM: the major version of an LLVM program.
major() { "$1" --version | grep -oE 'version [0-9]+' | head -n 1 | grep -oE '[0-9]+'; }

# The sanitizer stage also runs clang-tidy over src/ (.clang-tidy), from the compile commands of
# its clang build and beside that build, at a lower priority; its findings fail the stage. The
# build counts what the suite runs (VELTRO_COVERAGE), and llvm-cov sums that up for src/ in
# build/logs/coverage.txt: a figure to read, with no target.
stage_sanitize() {
  local version
  for program in clang-tidy llvm-cov; do
    version=$(major "$program")
    [ "$version" = "$(major clang)" ] ||
      { echo "$program is of LLVM $version, clang of $(major clang)"; return 1; }
  done
  CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVELTRO_SANITIZE=ON -DVELTRO_COVERAGE=ON -DBUILD_TESTING=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON || return
  local start=$SECONDS
  {
    nice run-clang-tidy -p build-sanitize -j "$jobs" -quiet "$PWD/src/" && status=0 || status=$?
    echo "clang-tidy took $((SECONDS - start)) s"
    exit "$status"
  } >"$logs/clang-tidy.log" 2>&1 &
  local tidy=$! status=0
  cmake --build build-sanitize -j "$jobs" || status=$?
  # Only the suite's runs count, not those of the build.
  rm -rf build-sanitize/profiles
  if [ "$status" -eq 0 ]; then
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-sanitize --output-on-failure -j "$test_jobs" -E "$source_checks" ||
      status=$?
  fi
  if wait "$tidy"; then
    echo "clang-tidy: $(grep -c "\"file\": \"$PWD/src/" build-sanitize/compile_commands.json)" \
      "files of src/, no finding, $(tail -n 1 "$logs/clang-tidy.log" | grep -oE '[0-9]+ s') beside the build"
  else
    echo "clang-tidy: findings, in $logs/clang-tidy.log:"
    sed 's/\x1b\[[0-9;]*m//g' "$logs/clang-tidy.log" | grep -E '(error|warning): '
    status=1
  fi
  [ "$status" -eq 0 ] || return "$status"
  coverage_report
}

# coverage_report: the suite's coverage of src/, from the profiles of the sanitizer build.
coverage_report() {
  local profiles=build-sanitize/profiles objects=()
  llvm-profdata merge -sparse "$profiles"/*.profraw -o "$profiles/suite.profdata" || return
  for program in build-sanitize/veltro-batch build-sanitize/veltro-menu \
    build-sanitize/tests/*_tests; do
    objects+=(-object "$program")
  done
  llvm-cov report -instr-profile="$profiles/suite.profdata" build-sanitize/veltro "${objects[@]}" \
    "$PWD/src" \
    >"$logs/coverage.txt" || return
  awk '$1 == "TOTAL" { print "coverage: " $10 " of the lines of src/, " $7 " of the functions" }' \
    "$logs/coverage.txt"
}

stage_windows() {
  scripts/windows.sh "${release[@]}"
}

stage_fuzz() {
  scripts/fuzz.sh --seconds 20
}

# summary STAGE: what the stage's log sums up, in a few words.
summary() {
  local log=$logs/$1.log
  case $1 in
    tests) grep -E 'tests passed' "$log" | tail -n 1 ;;
    sanitize) grep -E 'tests passed|^(clang-tidy|coverage): ' "$log" | paste -s -d ';' | sed 's/;/; /g' ;;
    windows)
      echo "$(grep -E 'tests passed' "$log" | tail -n 1);" \
        "$(grep -c '^PASS$' "$log") tests under cmd.exe passed" ;;
    screenshots) echo "$(grep -c '^screenshot: ' "$log") pictures in build/screenshots" ;;
    fuzz) tail -n 1 "$log" ;;
    build) grep -m 1 -E 'error:' "$log" ;;
  esac
}

# failure STAGE: what to read of a failed stage's log: the output of each failed test and the
# list of them where a test runner failed, else the end of the log.
failure() {
  local log=$logs/$1.log
  if grep -q 'The following tests FAILED' "$log"; then
    echo "--- $log: the failed tests ---"
    awk '/\*\*\*[A-Z]|Not Run/ { show = 1 }
         /^ *(Start +[0-9]+:|[0-9]+\/[0-9]+ Test +#)/ && !/\*\*\*[A-Z]|Not Run/ { show = 0 }
         show' "$log" | head -n 200
    sed -n '/The following tests FAILED/,$p' "$log"
  else
    echo "--- the end of $log ---"
    tail -n 40 "$log"
  fi
}

# run STAGE: runs stage_STAGE with its output in its log, then prints the stage's line.
run() {
  local stage=$1 start=$SECONDS status=0
  "stage_$stage" >"$logs/$stage.log" 2>&1 </dev/null || status=$?
  echo "$status" >"$logs/$stage.status"
  local result=passed
  [ "$status" -eq 0 ] || result=FAILED
  printf '%-12s %-7s %4d s  %s\n' "$stage" "$result" $((SECONDS - start)) \
    "$(summary "$stage" || true)"
  return "$status"
}

echo "test.sh: ${stages[*]}, $cores cores, builds with -j $jobs; logs in $logs/"
start=$SECONDS
pids=()
if selected build; then
  (
    run build || exit 0
    for stage in tests screenshots; do
      if selected "$stage"; then run "$stage" & fi
    done
    wait
  ) &
  pids+=($!)
fi
for stage in sanitize windows fuzz; do
  if selected "$stage"; then
    run "$stage" &
    pids+=($!)
  fi
done
wait "${pids[@]}" || true

failed=()
for stage in "${stages[@]}"; do
  if [ ! -f "$logs/$stage.status" ]; then
    printf '%-12s %-7s         %s\n' "$stage" skipped "the build failed"
  elif [ "$(cat "$logs/$stage.status")" != 0 ]; then
    failed+=("$stage")
  fi
done
for stage in "${failed[@]}"; do failure "$stage"; done
if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: FAILED: ${failed[*]} ($((SECONDS - start)) s)"
  exit 1
fi
echo "test.sh: every stage passed ($((SECONDS - start)) s)"
