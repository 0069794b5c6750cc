#!/usr/bin/env bash
# Installs what the game needs from Debian, then configures and builds it.
# Safe to run again: packages already present are skipped, the build is incremental.
#   scripts/setup.sh            build everything (game, tests, benchmarks)
#   BARRICADE_BUILD_TYPE=Debug  choose another CMake build type
#   scripts/setup.sh --deps-only [--clang] [--packaging]
#                               only install the packages; --clang adds clang
#                               with its sanitizer and libFuzzer runtimes
#   --packaging                 also the checkers of the Debian package and the
#                               desktop files (scripts/package.sh, CI, the install tests)
#   --web                       also what the browser build needs (scripts/web.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

deps_only=0
with_clang=0
with_packaging=0
with_web=0
for arg in "$@"; do
  case "$arg" in
    --deps-only) deps_only=1 ;;
    --clang) with_clang=1 ;;
    --packaging) with_packaging=1 ;;
    --web) with_web=1 ;;
    *) echo "setup: unknown option '$arg'" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libssl-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev
  libfreetype-dev fonts-dejavu-core fonts-league-spartan fontconfig
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openssl
  gnuplot-nox  # tools/balance_charts.sh only; the build and the tests do without it
)
if [ "$with_packaging" = 1 ]; then
  # dpkg-dev: dpkg-shlibdeps for the package's dependencies; groff-base: lintian reads the man page with it.
  packages+=(dpkg-dev lintian desktop-file-utils appstream groff-base)
fi
if [ "$with_web" = 1 ]; then
  # emscripten: the compiler; chromium: the browser test; dpkg-dev: apt-get source unpacks with it.
  packages+=(emscripten chromium dpkg-dev xz-utils python3)
fi
if [ "$with_clang" = 1 ]; then
  packages+=(clang clang-format libclang-rt-14-dev llvm)  # llvm: the symbolizer for readable reports
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "$deps_only" = 1 ]; then exit 0; fi

build_type="${BARRICADE_BUILD_TYPE:-Release}"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type"
fi
cmake --build build
