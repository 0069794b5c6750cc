#!/usr/bin/env bash
# Start-up of the game to its first presented frame against a minimal SDL
# program, side by side under one X server, then peak memory at the title and
# the size of the data directory's cache. Builds what it needs first.
#   bench/bench_startup.sh                 # 10 alternating rounds
#   bench/bench_startup.sh --rounds 20     # more rounds; Google Benchmark flags pass through
#   bench/bench_startup.sh --menu-seconds 5  # how long the game sits at its title for the memory figure
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target barricade bench_startup
cc -O2 bench/bench_startup_minimal.c $(pkg-config --cflags --libs sdl2) -o build/bench/bench_startup_minimal
exec xvfb-run -a build/bench/bench_startup --game build/barricade --minimal build/bench/bench_startup_minimal "$@"
