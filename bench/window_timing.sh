#!/usr/bin/env bash
# The game's window on a virtual X display (Mesa's llvmpipe) beside a plain reference window
# (bench/reference: 636 textured cubes in one call), in one invocation, so that the figures
# compare as ratios whatever the machine:
#   - window map: process start to the "window: ... open" line, the median of RUNS runs;
#   - CPU of a still level after its fly-in (challenge level 3, and the largest board), of the
#     still level grid and of the menu with its moving decoration, per second of wall time;
#   - peak resident memory on the largest board.
# The reference is measured still (drawn once, then waiting) and busy (every frame new, at
# 60 Hz): the busy figure is what a frame costs here, and CPU rows are also given as a share of
# it. With --before OLD_BINARY the same rows are measured for that binary too.
#   bench/window_timing.sh [--before OLD_BINARY] [--out FILE.md] [BINARY] [RUNS]
# Wrap it in `taskset -c 0,1` to measure as on a two-core machine.
set -euo pipefail
before=""
out=""
while [ $# -gt 0 ]; do
    case "$1" in
    --before) before=$(realpath "$2"); shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) break ;;
    esac
done
bin=$(realpath "${1:-build/orbitpairs}")
runs=${2:-5}
reference=$(dirname "$bin")/orbitpairs_reference
[ -x "$reference" ] || { echo "window timing: no $reference (build the benchmarks)"; exit 1; }
size=540x960
work=$(mktemp -d)

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display
ticks=$(getconf CLK_TCK)

# map_ms COMMAND...: the median time to the window line over $runs runs.
map_ms() {
    for _ in $(seq "$runs"); do
        local t0
        t0=$(date +%s%N)
        timeout 20 "$@" 2>&1 | while IFS= read -r line; do
            case "$line" in *window:*open*) echo $((($(date +%s%N) - t0) / 1000000)) ;; esac
        done
    done | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# cpu WARM SECONDS COMMAND...: "percent-of-a-core peak-MB" of the command, measured for SECONDS
# after WARM seconds; it is stopped with SIGTERM, as closing the window would.
cpu() {
    local warm=$1 secs=$2
    shift 2
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$warm"
    local a b
    a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$secs"
    b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    local peak
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" || true
    awk -v d=$((b - a)) -v t="$ticks" -v s="$secs" -v p="$peak" 'BEGIN { printf "%.1f %.0f", 100 * d / t / s, p / 1024 }'
}

# game BINARY NAME: one column of figures for that binary, one "key value" a line.
game() {
    local b=$1 n=$2 p="$work/$2"
    mkdir -p "$p"
    echo "map $(map_ms "$b" --verbose --frames 1 --size $size --prefs "$p/map.json")"
    echo "level $(cpu 14 10 "$b" --size $size --level 3 --seed 7 --prefs "$p/level.json")"
    echo "largest $(cpu 20 10 "$b" --size $size --theme 1 --level 179 --seed 7 --prefs "$p/largest.json")"
    echo "grid $(cpu 5 10 "$b" --size $size --scene LevelChallenge --prefs "$p/grid.json")"
    echo "menu $(cpu 5 10 "$b" --size $size --scene Menu --seed 5 --prefs "$p/menu.json")"
}

echo "window timing: $(nproc) cores, LP_NUM_THREADS=${LP_NUM_THREADS:-default}, $size, $runs map runs" >&2
{
    echo "map $(map_ms "$reference" --size $size)"
    echo "still $(cpu 3 10 "$reference" --size $size)"
    echo "busy $(cpu 3 10 "$reference" --busy --size $size)"
} >"$work/reference.txt"
game "$bin" after >"$work/after.txt"
[ -z "$before" ] || game "$before" before >"$work/before.txt"

python3 - "$work" "$before" >"$work/table.md" <<'PY'
import sys, os
work, before = sys.argv[1], sys.argv[2]
def read(name):
    out = {}
    path = os.path.join(work, name)
    if not os.path.exists(path): return out
    for line in open(path):
        k, *v = line.split()
        out[k] = [float(x) for x in v]
    return out
ref, new, old = read("reference.txt"), read("after.txt"), read("before.txt")
busy = ref["busy"][0]
cols = (["before"] if old else []) + ["after"]
print("| figure | reference | " + " | ".join(cols) + " | after ÷ reference |")
print("|---|---:|" + "---:|" * len(cols) + "---:|")
def row(name, ref_value, key, index, unit, ratio_to):
    # A figure that could not be taken (the window line never came) reads nan.
    vals = [d[key][index] if len(d.get(key, [])) > index else float("nan") for d in ([old] if old else []) + [new]]
    ratio = f"× {vals[-1] / ratio_to:.2f}" if ratio_to else "–"
    cells = " | ".join(f"{v:g} {unit}" for v in vals)
    print(f"| {name} | {ref_value} | {cells} | {ratio} |")
row("window mapped", f"{ref['map'][0]:g} ms", "map", 0, "ms", ref["map"][0])
row("CPU, still level 3 after the fly-in", f"{ref['still'][0]:g} % still, {busy:g} % busy", "level", 0, "%", busy)
row("CPU, still largest board (636 cards)", f"{ref['still'][0]:g} % still", "largest", 0, "%", busy)
row("CPU, still level grid", f"{ref['still'][0]:g} % still", "grid", 0, "%", busy)
row("CPU, menu with its decoration", f"{busy:g} % busy", "menu", 0, "%", busy)
row("peak resident, largest board", f"{ref['still'][1]:g} MB", "largest", 1, "MB", ref["still"][1])
print()
print("CPU in % of one core; the ratios of CPU rows are to the reference's busy frames (every frame new at 60 Hz).")
PY
cat "$work/table.md"
[ -z "$out" ] || cp "$work/table.md" "$out"
echo "raw figures:" >&2
tail -n +1 "$work"/*.txt >&2
