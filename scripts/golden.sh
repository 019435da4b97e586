#!/usr/bin/env bash
# Fixed outputs of the game that a change of the code's shape must not move: autoplay result
# lines of a fixed-seed sample of levels, the exported level files, the preferences and saved
# game after leaving a level and after continuing it, and offscreen pictures (as hashes).
#   scripts/golden.sh [BINARY]           compare with tests/golden/, fail on any difference
#   scripts/golden.sh [BINARY] --write   write tests/golden/ anew
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "${1:-$root/build/orbitpairs}")
mode=${2:-}
expected=$root/tests/golden
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
work=$out/work
mkdir -p "$work"

# Autoplay: both themes, both modes, a spread of levels, seeded as the sweep seeds them; the
# runs go in parallel and their lines are gathered in a fixed order.
runs=()
for theme in 0 1; do
  for game_mode in matching pyramid; do
    for level in 0 1 7 42 123 179; do
      tag=${theme}_${game_mode}_$level
      runs+=("$tag")
      "$bin" --headless --autoplay --theme $theme --level $level --mode $game_mode --seed $((level + 1)) \
        --prefs "$work/a_$tag.json" >"$work/a_$tag.out" 2>/dev/null &
    done
  done
done
wait
for tag in "${runs[@]}"; do cat "$work/a_$tag.out"; done >"$out/autoplay.txt"

# Every level as a layout file, as hashes.
"$bin" --export-levels "$work/levels" >/dev/null 2>&1
(cd "$work/levels" && find . -type f | LC_ALL=C sort | xargs sha256sum) >"$out/export_levels.sha256"

# The saved game after three removals, then after playing it out.
"$bin" --headless --autoplay --level 5 --leave-after 3 --seed 4 --prefs "$work/leave.json" >"$out/leave.txt" 2>/dev/null
cp "$work/leave.json" "$out/prefs_after_leave.json"
"$bin" --headless --autoplay --continue --seed 4 --prefs "$work/leave.json" >>"$out/leave.txt" 2>/dev/null
cp "$work/leave.json" "$out/prefs_after_continue.json"
"$bin" --headless --autoplay --theme 1 --level 2 --mode pyramid --leave-after 3 --seed 9 \
  --prefs "$work/leave1.json" >>"$out/leave.txt" 2>/dev/null
cp "$work/leave1.json" "$out/prefs_after_leave_adventure.json"

# Pictures through the real renderer, offscreen (skipped where no EGL display can be had).
shots=$out/pictures.sha256
: >"$shots"
picture() {
  local name=$1
  shift
  if "$bin" --headless "$@" --prefs "$work/shot_$name.json" --screenshot "$work/$name.png" >/dev/null 2>&1; then
    (cd "$work" && sha256sum "$name.png") >>"$shots"
  fi
}
picture menu --scene Menu --frames 200 --seed 5 --size 540x960
picture level3 --level 3 --frames 420 --seed 7 --size 540x960
picture adventure0 --theme 1 --level 0 --frames 420 --seed 3 --size 720x1280
picture grid --scene LevelChallenge --frames 120 --size 540x960

if [ "$mode" = --write ]; then
  rm -rf "$expected"
  mkdir -p "$expected"
  cp "$out"/*.txt "$out"/*.json "$out"/*.sha256 "$expected"/
  echo "golden: wrote $(ls "$expected" | wc -l) files to tests/golden/"
  exit 0
fi
status=0
for f in "$expected"/*; do
  name=$(basename "$f")
  if ! diff -u "$f" "$out/$name" >"$out/$name.diff"; then
    echo "golden: $name differs:"
    head -n 20 "$out/$name.diff"
    status=1
  fi
done
[ $status = 0 ] && echo "golden: every output matches tests/golden/"
exit $status
