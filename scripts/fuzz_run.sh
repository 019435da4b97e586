#!/usr/bin/env bash
# Runs each libFuzzer target of a fuzz build for SECONDS, JOBS targets at a time (default: every
# core), each into a log of its own; one line per target, and on a finding the log's end and the
# input that caused it. New inputs go to BUILD/corpus/TARGET; the seeds under fuzz/corpus are only
# read. Paths are absolute because a target may change its working directory.
#   scripts/fuzz_run.sh BUILD SECONDS TARGET...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
mkdir -p "$build/artifacts" "$build/logs"

run_one() {
    local root=$1 build=$2 seconds=$3 t=$4
    mkdir -p "$build/corpus/$t"
    if "$build/fuzz/${t}_fuzz" "$build/corpus/$t" "$root/fuzz/corpus/$t" -max_total_time="$seconds" -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" >"$build/logs/$t.log" 2>&1; then
        echo "fuzz: ${t}_fuzz, $seconds s: $(grep -a '^Done' "$build/logs/$t.log" | tail -1)"
    else
        echo "fuzz: ${t}_fuzz FOUND A FAULT (input in $build/artifacts/$t-*); the end of its log:"
        tail -40 "$build/logs/$t.log"
        return 1
    fi
}
export -f run_one
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ "$root" "$build" "$seconds" {}
