#!/usr/bin/env bash
# The layer check passes on the project's sources and fails on a tree with a wrong include.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/check_layers.sh" "$here/../src"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/game/board" "$tmp/game/play" "$tmp/game/menu" "$tmp/engine/core" "$tmp/engine/render" \
  "$tmp/engine/scene" "$tmp/backends/gles3" "$tmp/scenes" "$tmp/misc"
touch "$tmp/game/board/board.h" "$tmp/game/play/play.h" "$tmp/engine/render/mesh.h" "$tmp/engine/core/log.h"
echo '#include "game/board/board.h"' >"$tmp/game/play/ok.cpp"
echo '#include "engine/core/log.h"' >"$tmp/game/menu/ok.cpp"   # through board, down to the engine
echo '#include "engine/render/mesh.h"' >"$tmp/scenes/ok.cpp"
echo '#include <GLES3/gl3.h>' >"$tmp/backends/gles3/ok.cpp"
bash "$here/check_layers.sh" "$tmp" >/dev/null || { echo "check_layers_test: a sound tree was refused"; exit 1; }

expect_refused() {
  if out=$(bash "$here/check_layers.sh" "$tmp"); then
    echo "check_layers_test: not refused: $1"
    exit 1
  fi
  grep -q "$2" <<<"$out" || { echo "check_layers_test: wrong report for $1: $out"; exit 1; }
  rm -f "$3"
}
echo '#include "game/play/play.h"' >"$tmp/game/board/bad.cpp"
expect_refused "board including play" "game/board/bad.cpp:1: game/board/ may not include game/play/" "$tmp/game/board/bad.cpp"
echo '#include "game/play/play.h"' >"$tmp/game/menu/bad.cpp"
expect_refused "menu including its sibling play" "game/menu/bad.cpp:1: game/menu/ may not include game/play/" "$tmp/game/menu/bad.cpp"
echo '#include "engine/render/mesh.h"' >"$tmp/engine/scene/bad.cpp"
expect_refused "scene including render, above it" "engine/scene/bad.cpp:1: engine/scene/ may not include engine/render/" "$tmp/engine/scene/bad.cpp"
echo '#include "engine/core/log.h"' >"$tmp/misc/bad.cpp"
expect_refused "a folder outside the order" "misc/bad.cpp:1: misc/ is not in the layer order" "$tmp/misc/bad.cpp"
echo '#include <GLES3/gl3.h>' >"$tmp/engine/render/bad.cpp"
expect_refused "GL outside the backends" "engine/render/bad.cpp:1" "$tmp/engine/render/bad.cpp"
echo 'check_layers_test: ok'
