#!/usr/bin/env bash
# No hitch at a removal: the largest board (636 cards) autoplayed in the game's window on a
# virtual X display (Mesa's llvmpipe) for REMOVALS removals, its frame figures written by
# --stats; fails when the 99th percentile of the drawn frames' times is more than 2.5 times their
# median. The frame time is the tick to the buffer swap; the autoplayer's own planning, before
# the tick, is not the game's and is not counted.
#   bench/removal_hitch.sh [BINARY] [REMOVALS]
set -euo pipefail
bin=$(realpath "${1:-build/orbitpairs}")
removals=${2:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --size 540x960 --autoplay --theme 1 --level 179 --seed 3 \
    --leave-after "$removals" --prefs "$work/prefs.json" --stats "$work/stats.json" >"$work/run.log" 2>&1 ||
    { tail -5 "$work/run.log"; exit 1; }
python3 - "$work/stats.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
ms = s["frame_ms"]
ratio = ms["p99"] / ms["median"] if ms["median"] > 0 else float("inf")
print(f"removal hitch: {s['frames_drawn']} frames drawn, {s['frames_skipped']} skipped; "
      f"median {ms['median']:.2f} ms, p95 {ms['p95']:.2f}, p99 {ms['p99']:.2f}, max {ms['max']:.2f}; "
      f"p99 / median {ratio:.2f} (bar 2.5)")
sys.exit(0 if ratio <= 2.5 else 1)
PY
