#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UBSan) in
# build-fuzz/ and runs each for SECONDS (default 30) from its seed corpus.
#   scripts/fuzz.sh [SECONDS] [TARGET...]   e.g. scripts/fuzz.sh 300 replay
# New inputs that reach new code go to build-fuzz/corpus/<target>/ (the
# committed seeds in fuzz/corpus/ are only read). A crash leaves its input as
# build-fuzz/crash-<target>-* and makes the script fail; replay it with
#   build-fuzz/fuzz/fuzz_<target> build-fuzz/crash-<target>-...
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --deps-only --clang

seconds="${1:-30}"
shift || true
jobs="${BARRICADE_JOBS:-$(nproc)}"

if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBARRICADE_FUZZ=ON -DBARRICADE_SANITIZE="address;undefined" \
    -DBARRICADE_TESTS=OFF -DBARRICADE_BENCH=OFF
fi
cmake --build build-fuzz --target fuzz -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t"
  mkdir -p "$work"
  echo "fuzz: $t for ${seconds}s"
  dict=()
  if [ -f "fuzz/$t.dict" ]; then dict=(-dict="fuzz/$t.dict"); fi
  if ! build-fuzz/fuzz/fuzz_"$t" "$work" "fuzz/corpus/$t" "${dict[@]}" -max_total_time="$seconds" \
       -max_len=65536 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="build-fuzz/crash-$t-" > "build-fuzz/$t.log" 2>&1; then
    failed+=("$t")
    tail -n 60 "build-fuzz/$t.log"
  fi
  grep -E "^(stat::number_of_executed_units|stat::new_units_added|#[0-9]+ +DONE)" "build-fuzz/$t.log" | tr '\n' ' '
  echo
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs in build-fuzz/crash-*)"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a fault"
