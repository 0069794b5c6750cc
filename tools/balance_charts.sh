#!/usr/bin/env bash
# Draws the balance charts from the campaign's CSV:
#   build/barricade simulate --campaign --bot all --runs 3 --csv docs/balance/campaign.csv
#   tools/balance_charts.sh docs/balance/campaign.csv docs/balance
# Writes win_rate.png, gems.png, battle_length.png and defence_left.png into the
# folder (default: the CSV's folder). Needs gnuplot (gnuplot-nox) and awk; the
# build and the tests do not.
set -euo pipefail

csv=${1:?usage: tools/balance_charts.sh CAMPAIGN.csv [OUT_DIR]}
out=${2:-$(dirname "$csv")}
command -v gnuplot >/dev/null || { echo "balance_charts: gnuplot is not installed (apt-get install gnuplot-nox)" >&2; exit 2; }
[ -r "$csv" ] || { echo "balance_charts: cannot read '$csv'" >&2; exit 2; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Columns: bot,campaign_seed,level,difficulty,campaign,attempt,outcome,sim_seconds,defence_left,
#          gems_earned,gems_spent,gear_bought,gems_held,kills,shots,supports_used,replay_for
# By level, for each bot and difficulty: first tries won and played (easy: the campaign's first try;
# normal and nightmare: the first tries with the campaign's gear), battle length and defence left of
# every battle played there. A replay of a won level (replay_for > 0) is no try: only its gems
# count, at the level the player was stuck on.
awk -F, 'NR > 1 {
    if ($17 + 0 > 0) { lv = $17 + 0; earned[$1, $2, lv] += $10; spent[$1, $2, lv] += $11; next }
    key = $1 "," $4
    keys[key] = 1
    lv = $3 + 0
    if ($4 != "easy" || $6 == 1) { tries[key, lv]++; if ($7 == "victory") wins[key, lv]++ }
    n[key, lv]++; t[key, lv] += $8; d[key, lv] += $9
    if ($5 == 1) { earned[$1, $2, lv] += $10; spent[$1, $2, lv] += $11; seeds[$1, $2] = 1; bots[$1] = 1 }
    if (lv > maxlv) maxlv = lv
}
END {
    for (key in keys) {
        split(key, p, ",")
        f = "'"$work"'/" p[1] "_" p[2] ".dat"
        for (lv = 1; lv <= maxlv; lv++) {
            if (!((key, lv) in n)) continue
            rate = ((key, lv) in tries) ? 100 * wins[key, lv] / tries[key, lv] : "NaN"
            printf "%d %s %.1f %.1f\n", lv, rate, t[key, lv] / n[key, lv], 100 * d[key, lv] / n[key, lv] > f
        }
    }
    # Gems: running totals over the campaign, the mean of the seeds.
    for (b in bots) {
        f = "'"$work"'/" b "_gems.dat"
        ns = 0
        for (s in seeds) { split(s, q, SUBSEP); if (q[1] == b) ns++ }
        ce = 0; cs = 0
        for (lv = 1; lv <= maxlv; lv++) {
            for (s in seeds) {
                split(s, q, SUBSEP)
                if (q[1] != b) continue
                ce += earned[b, q[2], lv]; cs += spent[b, q[2], lv]
            }
            printf "%d %.0f %.0f\n", lv, ce / ns, cs / ns > f
        }
    }
}' "$csv"

series() {  # column title: one line per bot and difficulty that has data
    local col=$1 plot="" sep=""
    for bot in casual expert; do
        for diff in easy normal nightmare; do
            f="$work/${bot}_${diff}.dat"
            [ -s "$f" ] || continue
            dash=1; [ "$bot" = expert ] && dash=2
            color=$([ "$diff" = easy ] && echo "#2a9d3a" || ([ "$diff" = normal ] && echo "#e0a000" || echo "#c0392b"))
            plot+="$sep'$f' using 1:$col with linespoints dt $dash pt 7 ps 0.6 lw 2 lc rgb '$color' title '$bot $diff'"
            sep=", "
        done
    done
    echo "$plot"
}

common="set terminal pngcairo size 1100,560 font 'DejaVu Sans,11'; set grid; set key outside right top;
        set xlabel 'level'; set xrange [0.5:45.5]; set xtics 5"

gnuplot <<EOF
$common
set output '$out/win_rate.png'
set title 'First tries won, by level (solid: casual, dashed: expert)'
set ylabel 'won at the first try (%)'; set yrange [-3:103]
plot $(series 2)
EOF

gnuplot <<EOF
$common
set output '$out/battle_length.png'
set title 'Battle length, by level (mean of every battle played)'
set ylabel 'game seconds'; set yrange [0:*]
plot $(series 3)
EOF

gnuplot <<EOF
$common
set output '$out/defence_left.png'
set title 'Defence line left at the end, by level (mean; a lost battle counts 0)'
set ylabel 'defence left (%)'; set yrange [-3:103]
plot $(series 4)
EOF

gems=""
sep=""
for bot in casual expert; do
    f="$work/${bot}_gems.dat"
    [ -s "$f" ] || continue
    dash=1; [ "$bot" = expert ] && dash=2
    gems+="$sep'$f' using 1:2 with lines dt $dash lw 2 lc rgb '#1f77b4' title '$bot earned', '$f' using 1:3 with lines dt $dash lw 2 lc rgb '#d62728' title '$bot spent'"
    sep=", "
done
gnuplot <<EOF
$common
set output '$out/gems.png'
set title 'Gems over the campaign at easy, running totals (mean of the seeds)'
set ylabel 'gems'; set yrange [0:*]
plot $gems
EOF

echo "balance_charts: wrote $out/win_rate.png, gems.png, battle_length.png, defence_left.png"
