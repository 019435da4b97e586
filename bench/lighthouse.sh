#!/usr/bin/env bash
# Lighthouse 12.2.3 (pinned in bench/lighthouse/; later ones need a newer Node than Debian's)
# against the web build served as `make serve` serves it, mobile profile, three runs; the table
# goes to bench/results/lighthouse.md. Needs `make web` first.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-web}"
[ -f "$build/site.json" ] || { echo "lighthouse: run 'make web' first"; exit 1; }
if [ ! -d bench/lighthouse/node_modules/lighthouse ]; then
  echo "lighthouse: npm ci in bench/lighthouse"
  (cd bench/lighthouse && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node bench/lighthouse/run.mjs "$build" bench/results/lighthouse.md
