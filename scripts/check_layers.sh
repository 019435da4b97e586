#!/usr/bin/env bash
# Fails when a source folder includes a header of a folder it does not stand on. Each folder of
# src/ is one CMake target, and its CMakeLists.txt links exactly the folders listed here, so
# the table below is the build's order too (docs/architecture.md draws it):
#
#   engine/core
#     ← engine/scene, engine/input, engine/audio, engine/haptics, engine/files, engine/ads  ← engine/store (over files)
#     ← engine/physics, engine/paths (over scene)  ← engine/render (over physics)
#     ← engine/ui (over render and input)  ← engine/runtime (the frame, over every module)
#   engine ← backends: ads, openal, gles3, headless; glfw, web, offscreen over those
#   engine ← game/rules ← game/levels;  engine ← game/context, game/fx
#     ← game/board (over rules, levels, context, fx) ← game/play | game/menu | game/startup
#   engine, game/rules, game/context ← assets
#   game/play, game/menu, game/startup, assets, backends/ads ← scenes ← app ← app/web
#
# play, menu and startup are siblings: none of them includes another. "engine" stands for
# every engine/ folder. Only backends/ and app/ may include the headers of graphics, windows,
# sound or the browser (GL, GLFW, AL, EGL, emscripten).
# Usage: check_layers.sh [SOURCE_ROOT]   (default: the project's src/)
set -euo pipefail
root="${1:-$(dirname "$0")/../src}"

# folder → the folders it stands on directly (each also stands on what they stand on)
declare -A on=(
  [engine/core]=""
  [engine/scene]="engine/core"
  [engine/input]="engine/core"
  [engine/audio]="engine/core"
  [engine/haptics]="engine/core"
  [engine/store]="engine/files"
  [engine/files]="engine/core"
  [engine/ads]="engine/core"
  [engine/physics]="engine/scene"
  [engine/paths]="engine/scene"
  [engine/render]="engine/physics"
  [engine/ui]="engine/render engine/input"
  [engine/runtime]="engine/ui engine/audio engine/haptics engine/store engine/ads engine/files engine/paths"
  [backends/ads]="engine/ads"
  [backends/openal]="engine/audio"
  [backends/gles3]="engine/runtime"
  [backends/headless]="engine/runtime backends/ads"
  [backends/offscreen]="backends/headless backends/gles3"
  [backends/glfw]="backends/gles3 backends/openal backends/ads"
  [backends/web]="backends/gles3 backends/openal backends/ads"
  [game/rules]="engine"
  [game/levels]="game/rules"
  [game/context]="engine"
  [game/fx]="engine"
  [game/board]="game/rules game/levels game/context game/fx"
  [game/play]="game/board"
  [game/menu]="game/board"
  [game/startup]="game/board"
  [assets]="engine game/rules game/context"
  [scenes]="game/play game/menu game/startup assets backends/ads"
  [app]="scenes backends/headless backends/offscreen backends/glfw backends/web"
  [app/web]="app"
)

declare -A below=()  # folder → every folder it may include, itself too
expand() {           # expand FOLDER: fills below[FOLDER]
  local folder=$1 dep sub all=" $1 "
  for dep in ${on[$folder]}; do
    if [ "$dep" = engine ]; then
      for sub in "${!on[@]}"; do [[ $sub == engine/* ]] && all+="$sub "; done
      continue
    fi
    [ -n "${below[$dep]+x}" ] || expand "$dep"
    for sub in ${below[$dep]}; do [[ "$all" == *" $sub "* ]] || all+="$sub "; done
  done
  below[$folder]=$all
}
for folder in "${!on[@]}"; do expand "$folder"; done

status=0
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  rel=${file#"$root"/}
  from=$(dirname "$rel")
  header=$(sed -E 's/^[0-9]+:\s*#\s*include "([^"]+)".*/\1/' <<<"$rest")
  to=$(dirname "$header")
  [ -e "$root/$header" ] || [ -n "${on[$to]+x}" ] || continue  # not one of ours
  if [ -z "${on[$from]+x}" ]; then
    echo "layers: $rel:$line: $from/ is not in the layer order (add it to scripts/check_layers.sh)"
    status=1
  elif [[ "${below[$from]}" != *" $to "* ]]; then
    echo "layers: $rel:$line: $from/ may not include $to/ (it stands on: ${on[$from]:-nothing})"
    status=1
  fi
done < <(grep -rnE '^\s*#\s*include "[^"]+/[^"]+"' "$root" --include='*.h' --include='*.cpp' || true)

# Platform headers of graphics, windows, sound and the browser stay in the backends and app/.
while IFS= read -r hit; do
  file=${hit%%:*}
  case "${file#"$root"/}" in
    backends/* | app/*) ;;
    *)
      echo "layers: ${hit#"$root"/}: only backends/ and app/ may include this"
      status=1
      ;;
  esac
done < <(grep -rnE '^\s*#\s*include\s*[<"](GL|GLES[0-9]*|GLFW|EGL|KHR|AL|emscripten)[/.]|^\s*#\s*include\s*[<"]emscripten' "$root" --include='*.h' --include='*.cpp' || true)

if [ "$status" -eq 0 ]; then echo "layers: every include respects the layer order"; fi
exit "$status"
