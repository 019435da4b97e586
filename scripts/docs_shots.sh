#!/usr/bin/env bash
# Builds docs_shots and writes the pictures of docs/ from the game running offscreen (needs an
# EGL display: a GPU or Mesa's software one). Usage: scripts/docs_shots.sh [--only NAME]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build -j 4 --target docs_shots
# The game's own log goes to a file; the tool's "picture ..." lines and errors stay on screen.
log=build/docs_shots.log
if build/docs_shots --out docs "$@" >"$log" 2>&1; then
  grep '^picture ' "$log"
else
  status=$?
  grep -E '^picture |docs_shots|: ' "$log" | grep -v '^\[' | tail -20 >&2
  echo "docs_shots failed (status $status); the whole log is in $log" >&2
  exit "$status"
fi
