#!/usr/bin/env bash
# Fails when a source folder includes a header of a layer it may not use. The layers, each
# using only those before it (the CMake targets link the same way):
#   platform → effects → state → board → play → menu → startup → scenes → app
# Within platform/, only backend/ may include platform headers of graphics, windows, sound or
# the browser (GL, GLFW, AL, EGL, emscripten); app/ may too, to pick a backend.
# Usage: check_layers.sh [SOURCE_ROOT]   (default: the project's src/)
set -euo pipefail
root="${1:-$(dirname "$0")/../src}"
layers=(platform effects state board play menu startup scenes app)

status=0
for ((i = 0; i < ${#layers[@]}; i++)); do
  layer=${layers[$i]}
  [ -d "$root/$layer" ] || continue
  allowed=" ${layers[*]:0:$((i + 1))} "
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$rest")
    if [[ " ${layers[*]} " == *" $target "* && "$allowed" != *" $target "* ]]; then
      echo "layers: ${file#"$root"/}:$line: $layer/ may not include $target/ (allowed:$allowed)"
      status=1
    fi
  done < <(grep -rnE '^\s*#\s*include "[a-z_]+/' "$root/$layer" --include='*.h' --include='*.cpp' | sed -E 's/^([^:]*):([0-9]+):/\1:\2:/')
done

# Platform headers of graphics, windows, sound and the browser stay in the backends and app/.
while IFS= read -r hit; do
  file=${hit%%:*}
  case "${file#"$root"/}" in
    platform/backend/* | app/*) ;;
    *)
      echo "layers: ${hit#"$root"/}: only platform/backend/ and app/ may include this"
      status=1
      ;;
  esac
done < <(grep -rnE '^\s*#\s*include\s*[<"](GL|GLES[0-9]*|GLFW|EGL|KHR|AL|emscripten)[/.]|^\s*#\s*include\s*[<"]emscripten' "$root" --include='*.h' --include='*.cpp' || true)

if [ "$status" -eq 0 ]; then echo "layers: every include respects the layer order"; fi
exit "$status"
