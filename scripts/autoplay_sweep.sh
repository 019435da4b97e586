#!/usr/bin/env bash
# Autoplays every level of a theme in both modes and fails if any level does not clear.
#   scripts/autoplay_sweep.sh [BINARY] [THEME] [FIRST] [LAST]
set -euo pipefail
bin=$(realpath "${1:-build/orbitpairs}")
theme=${2:-0}
first=${3:-0}
last=${4:-179}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play_one() {
    local bin=$1 work=$2 theme=$3 level=$4 mode=$5
    local tag="t${theme}_l${level}_${mode}"
    if "$bin" --headless --autoplay --theme "$theme" --level "$level" --mode "$mode" --seed "$((level + 1))" \
        --prefs "$work/$tag.json" >"$work/$tag.out" 2>"$work/$tag.err"; then
        echo "ok   $(cat "$work/$tag.out")"
    else
        echo "FAIL theme=$theme level=$level mode=$mode: $(grep -a 'autoplay failed' "$work/$tag.err" | tail -1)"
    fi
}
export -f play_one

start=$(date +%s)
for level in $(seq "$first" "$last"); do
    for mode in matching pyramid; do echo "$theme $level $mode"; done
done | xargs -P "$jobs" -n 3 bash -c 'play_one "$@"' _ "$bin" "$work" >"$work/results"

total=$(wc -l <"$work/results")
failed=$(grep -c '^FAIL' "$work/results" || true)
grep '^FAIL' "$work/results" || true
echo "autoplay sweep: theme $theme levels $first..$last, $((total - failed))/$total cleared in $(($(date +%s) - start)) s"
[ "$failed" -eq 0 ]
