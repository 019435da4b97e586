#!/usr/bin/env bash
# Autoplays every level of both themes in both modes in a build with AddressSanitizer,
# UndefinedBehaviorSanitizer and leak checking, JOBS runs at a time (default: every core).
# Fails on any sanitizer finding and on any level that does not clear. Before that, the kill
# check (scripts/kill_check.sh) kills that build at each system call of a save; it says so
# and is skipped when strace is missing.
#   scripts/soak.sh [FIRST] [LAST]        JOBS=N SOAK_BUILD=dir
set -euo pipefail
cd "$(dirname "$0")/.."
first=${1:-0}
last=${2:-179}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build=${SOAK_BUILD:-build-soak}

mkdir -p "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIT_TESTS=OFF -DORBIT_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >"$build/soak-configure.log" 2>&1 ||
    { cat "$build/soak-configure.log"; exit 1; }
echo "soak: building $build (sanitizers)"
cmake --build "$build" -j "$jobs" --target orbitpairs >"$build/soak-build.log" 2>&1 ||
    { tail -40 "$build/soak-build.log"; exit 1; }
bin=$(realpath "$build/orbitpairs")
logs=$(realpath "$build")/soak-logs
rm -rf "$logs" && mkdir -p "$logs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:exitcode=23"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

echo "soak: kill check, the game killed at each system call of a save"
kill_check=0
bash scripts/kill_check.sh "$bin" >"$logs/kill-check.log" 2>&1 || kill_check=$?
grep -E '^(FAIL|kill check:)' "$logs/kill-check.log" || true

# One run: "ok ..." or "FAIL ...: reason" on one line.
soak_one() {
    local bin=$1 work=$2 logs=$3 theme=$4 level=$5 mode=$6
    local tag="t${theme}_l${level}_${mode}"
    local status=0
    "$bin" --headless --autoplay --theme "$theme" --level "$level" --mode "$mode" --seed "$((level + 1))" \
        --prefs "$work/$tag.json" >"$work/$tag.out" 2>"$work/$tag.err" || status=$?
    local finding
    finding=$(grep -a -m1 -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' "$work/$tag.err" || true)
    if [ "$status" -eq 0 ] && [ -z "$finding" ]; then
        echo "ok   theme=$theme level=$level mode=$mode"
    elif [ -n "$finding" ]; then
        echo "FAIL theme=$theme level=$level mode=$mode: sanitizer: $finding"
    else
        echo "FAIL theme=$theme level=$level mode=$mode: exit $status: $(grep -a 'autoplay failed' "$work/$tag.err" | tail -1)"
    fi
    # The whole log of a failed run is kept for reading.
    if [ "$status" -ne 0 ] || [ -n "$finding" ]; then cp "$work/$tag.err" "$logs/$tag.err"; fi
}
export -f soak_one

total=$(((last - first + 1) * 4))
start=$(date +%s)
for theme in 0 1; do
    for level in $(seq "$first" "$last"); do
        for mode in matching pyramid; do echo "$theme $level $mode"; done
    done
done | xargs -P "$jobs" -n 3 bash -c 'soak_one "$@"' _ "$bin" "$work" "$logs" | {
    done=0
    failed=0
    while IFS= read -r line; do
        done=$((done + 1))
        case $line in FAIL*) failed=$((failed + 1)); echo "$line" >>"$work/failures" ;; esac
        printf '\rsoak: %d/%d runs, %d failed, %d s' "$done" "$total" "$failed" "$(($(date +%s) - start))" >&2
    done
    echo >&2
}

failed=0
if [ -f "$work/failures" ]; then
    sort -V "$work/failures"
    failed=$(wc -l <"$work/failures")
fi
echo "soak: levels $first..$last, both themes and modes, $((total - failed))/$total clean in $(($(date +%s) - start)) s with $jobs jobs"
[ "$failed" -eq 0 ] || echo "soak: logs of the failed runs in $logs"
[ "$kill_check" -eq 0 ] || echo "soak: the kill check failed: $logs/kill-check.log"
[ "$failed" -eq 0 ] && [ "$kill_check" -eq 0 ]
