#!/usr/bin/env bash
# How the headless battle frame grows with the crowd: the 300-zombie and the
# 3,000-zombie frames of bench_battle, run one after the other for several
# rounds, so a busy spell of the machine falls on both. Prints each round's
# figures and ratio, then the median of each figure and of the ratios, and
# the ratio of the fastest rounds (what the frames cost when nothing else on
# the machine got in their way).
#   bench/bench_battle_ratio.sh             # 5 rounds
#   bench/bench_battle_ratio.sh --rounds 9
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=5
if [[ "${1:-}" == "--rounds" ]]; then rounds="$2"; fi
cmake --build build --target bench_battle >/dev/null
frame() {  # microseconds per frame of one variant (the median of its repetitions)
  build/bench/bench_battle --benchmark_filter="$1" --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median|3000\/120/ && !/_mean|_stddev|_cv/ {print $3; exit}'
}
small=() large=() ratio=()
for ((r = 1; r <= rounds; ++r)); do
  s=$(frame 'BM_BattleFrame/300/')
  l=$(frame 'BM_BattleFrame/3000/')
  q=$(awk -v a="$s" -v b="$l" 'BEGIN {printf "%.1f", b / a}')
  printf 'round %d: 300 zombies %.1f us, 3000 zombies %.1f us, ratio %s\n' "$r" "$s" "$l" "$q"
  small+=("$s") large+=("$l") ratio+=("$q")
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
fastest() { printf '%s\n' "$@" | sort -g | head -1; }
printf 'median: 300 zombies %.1f us, 3000 zombies %.1f us, ratio %s (of the rounds)\n' \
  "$(median "${small[@]}")" "$(median "${large[@]}")" "$(median "${ratio[@]}")"
s=$(fastest "${small[@]}") l=$(fastest "${large[@]}")
printf 'fastest: 300 zombies %.1f us, 3000 zombies %.1f us, ratio %s\n' "$s" "$l" \
  "$(awk -v a="$s" -v b="$l" 'BEGIN {printf "%.1f", b / a}')"
