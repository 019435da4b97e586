#!/usr/bin/env bash
# Rendering costs offscreen: first board frame after process start, frame time of the largest
# adventure level, peak memory. llvmpipe's thread count matters: LP_NUM_THREADS (default: the
# machine's cores).
#   bench/render_bench.sh [build dir] [--size WxH] [--frames N]
set -euo pipefail
build="${1:-build}"
[ $# -gt 0 ] && shift
export LP_NUM_THREADS="${LP_NUM_THREADS:-$(nproc)}"
exec "$build/orbitpairs_render_bench" --launched-ns "$(date +%s%N)" "$@"
