#!/usr/bin/env bash
# Start-up and idle cost of the game window on a virtual X display:
#   - window map: from starting the process to the "window: ... open" line (the window is mapped
#     and its context current by then), the median of RUNS runs;
#   - idle CPU: CPU time of a level left alone in the window, per second of wall time.
#   bench/window_timing.sh [BINARY] [RUNS]
set -euo pipefail
bin=$(realpath "${1:-build/orbitpairs}")
runs=${2:-10}
work=$(mktemp -d)

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

export DISPLAY=$display
for _ in $(seq "$runs"); do
    t0=$(date +%s%N)
    "$bin" --frames 1 --prefs "$work/prefs.json" 2>&1 | while IFS= read -r line; do
        case "$line" in window:*) echo $((($(date +%s%N) - t0) / 1000000)) ;; esac
    done
done | sort -n >"$work/map"
echo "window map: median $(sed -n "$(((runs + 1) / 2))p" "$work/map") ms (min $(head -1 "$work/map"), max $(tail -1 "$work/map")) over $runs runs"

"$bin" --level 3 --prefs "$work/idle.json" >/dev/null 2>&1 &
game=$!
sleep 10  # the cubes fly in, then nothing moves
ticks=$(getconf CLK_TCK)
a=$(awk '{print $14 + $15}' "/proc/$game/stat")
sleep 10
b=$(awk '{print $14 + $15}' "/proc/$game/stat")
kill "$game"
wait "$game" || true
echo "idle level: $(awk -v d=$((b - a)) -v t="$ticks" 'BEGIN { printf "%.1f", 100 * d / t / 10 }')% of one core"
