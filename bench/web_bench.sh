#!/usr/bin/env bash
# The web build's costs (bundle size, start-up to the first menu frame, play-scene frame time on
# the largest adventure level, memory) in headless Chromium. Needs `make web` first.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-web}"
[ -f "$build/site.json" ] || { echo "web bench: run 'make web' first"; exit 1; }
exec node web/test/web_bench.mjs "$build"
