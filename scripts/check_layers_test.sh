#!/usr/bin/env bash
# The layer check passes on the project's sources and fails on a tree with a wrong include.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/check_layers.sh" "$here/../src"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/board" "$tmp/play" "$tmp/platform/render" "$tmp/platform/backend/gles3"
echo '#include "board/make_cube.h"' >"$tmp/play/ok.cpp"
echo '#include <GLES3/gl3.h>' >"$tmp/platform/backend/gles3/ok.cpp"
bash "$here/check_layers.sh" "$tmp" >/dev/null || { echo "check_layers_test: a sound tree was refused"; exit 1; }

expect_refused() {
  if out=$(bash "$here/check_layers.sh" "$tmp"); then
    echo "check_layers_test: not refused: $1"
    exit 1
  fi
  grep -q "$2" <<<"$out" || { echo "check_layers_test: wrong report for $1: $out"; exit 1; }
  rm -f "$3"
}
echo '#include "play/play_script.h"' >"$tmp/board/bad.cpp"
expect_refused "board including play" "board/bad.cpp:1: board/ may not include play/" "$tmp/board/bad.cpp"
echo '#include <GLES3/gl3.h>' >"$tmp/platform/render/bad.cpp"
expect_refused "GL outside the backends" "platform/render/bad.cpp:1" "$tmp/platform/render/bad.cpp"
echo 'check_layers_test: ok'
