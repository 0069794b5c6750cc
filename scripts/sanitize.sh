#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan (RelWithDebInfo, no
# benchmarks) and runs the whole test suite under them; arguments go to ctest.
#   scripts/sanitize.sh                     clang, in build-asan/
#   CC=gcc CXX=g++ scripts/sanitize.sh      GCC, in build-asan-gcc/
# Undefined behaviour stops the test that hit it; leaks fail the program that
# made them, except inside the system's drivers (tools/lsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."

cc="${CC:-clang}"
cxx="${CXX:-clang++}"
dir=build-asan
case "$cxx" in
  *clang*) scripts/setup.sh --deps-only --clang ;;
  *) scripts/setup.sh --deps-only; dir=build-asan-gcc ;;
esac
jobs="${BARRICADE_JOBS:-$(nproc)}"

if [ ! -f "$dir/build.ninja" ]; then
  CC="$cc" CXX="$cxx" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBARRICADE_SANITIZE="address;undefined" -DBARRICADE_BENCH=OFF
fi
cmake --build "$dir" -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:strict_init_order=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$dir"
# LeakSanitizer's tracer itself can crash at the exit of a busy windowed child ("Tracer caught
# signal 11"), a fault of the sanitizer runtime, not of the game; a test gets one more try, so a
# real fault still fails (it fails both times).
ctest --output-on-failure -j "$jobs" --repeat until-pass:2 "$@"
