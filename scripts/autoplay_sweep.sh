#!/usr/bin/env bash
# Autoplays every level of the given themes in both modes and fails if any level does not clear.
#   scripts/autoplay_sweep.sh [BINARY] [THEMES] [FIRST] [LAST]
# THEMES is one theme or a comma-separated list ("0,1" plays challenge and adventure levels).
# All runs of all themes share one pool of JOBS processes (default: every core), biggest levels
# first so the long runs do not trail at the end. A progress line goes to stderr; at the end
# each theme reports its wall time here and its summed run time, with the wall time that sum
# would take on 15 and on 2 cores.
set -euo pipefail
bin=$(realpath "${1:-build/orbitpairs}")
themes=${2:-0}
first=${3:-0}
last=${4:-179}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
work=$(mktemp -d)
monitor=
cleanup() {
    [ -n "$monitor" ] && kill "$monitor" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

play_one() {
    local bin=$1 work=$2 theme=$3 level=$4 mode=$5
    local tag="t${theme}_l${level}_${mode}"
    local t0 t1 status=ok
    t0=$(date +%s.%N)
    "$bin" --headless --autoplay --theme "$theme" --level "$level" --mode "$mode" --seed "$((level + 1))" \
        --prefs "$work/$tag.json" >"$work/$tag.out" 2>"$work/$tag.err" || status=FAIL
    t1=$(date +%s.%N)
    # One line per run: status, theme, seconds, finish time, then what the run said.
    if [ "$status" = ok ]; then
        echo "ok $theme $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }') $t1 $(cat "$work/$tag.out")"
    else
        echo "FAIL $theme $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }') $t1 theme=$theme level=$level mode=$mode:" \
            "$(grep -a 'autoplay failed' "$work/$tag.err" | tail -1)"
    fi
}
export -f play_one

IFS=',' read -r -a theme_list <<<"$themes"
total=$(((last - first + 1) * 2 * ${#theme_list[@]}))
start=$(date +%s.%N)
: >"$work/results"

# The progress line: runs done, failures, seconds so far. On a terminal it is rewritten in
# place every 5 s; in a log (CI) a new line comes every 30 s.
if [ -t 2 ]; then every=5 lead='\r' tail=''; else every=30 lead='' tail='\n'; fi
(
    while sleep "$every"; do
        done_runs=$(wc -l <"$work/results")
        failed=$(grep -c '^FAIL' "$work/results" || true)
        printf "${lead}autoplay sweep: %d/%d runs done, %d failed, %d s${tail}" "$done_runs" "$total" "$failed" \
            "$(($(date +%s) - ${start%.*}))" >&2
    done
) &
monitor=$!

for level in $(seq "$last" -1 "$first"); do
    for theme in "${theme_list[@]}"; do
        for mode in matching pyramid; do echo "$theme $level $mode"; done
    done
done | xargs -P "$jobs" -n 3 bash -c 'play_one "$@"' _ "$bin" "$work" >>"$work/results"
kill "$monitor" 2>/dev/null || true
monitor=
[ -t 2 ] && printf '\n' >&2

failed=$(grep -c '^FAIL' "$work/results" || true)
grep '^FAIL' "$work/results" | cut -d' ' -f5- || true
for theme in "${theme_list[@]}"; do
    awk -v theme="$theme" -v start="$start" '
        $2 == theme { n++; ok += ($1 == "ok"); sum += $3; if ($4 > end) end = $4; if ($3 > longest) longest = $3 }
        END {
            if (n == 0) exit
            est15 = sum / 15; if (est15 < longest) est15 = longest
            est2 = sum / 2; if (est2 < longest) est2 = longest
            printf "autoplay sweep: theme %s %d/%d cleared; wall %.0f s here, runs %.0f s in all (longest %.0f s): about %.0f s on 15 cores, %.0f s on 2\n",
                theme, ok, n, end - start, sum, longest, est15, est2
        }' "$work/results"
done
echo "autoplay sweep: themes $themes levels $first..$last, $((total - failed))/$total cleared in" \
    "$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }') s with $jobs jobs"
[ "$failed" -eq 0 ]
