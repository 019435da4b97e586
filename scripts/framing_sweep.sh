#!/usr/bin/env bash
# The camera's framing on every level of both themes at every screen shape, at the start and
# after a group change (the unit tests take a sample): builds the test program in BUILD and runs
# its framing sweep over all levels; prints the least margin and fill found.
#   scripts/framing_sweep.sh [BUILD]        (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" -j "${JOBS:-3}" --target orbitpairs_tests >/dev/null
ORBIT_FRAMING_SWEEP=all "$build/orbitpairs_tests" --gtest_filter='FramingTest.EveryGroup*' --gtest_brief=1 2>/dev/null |
    grep -v '^warning'
