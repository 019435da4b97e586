#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the game need.
# Uses sudo when not root; does nothing when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang clang-format
  libglm-dev nlohmann-json3-dev libstb-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libglfw3-dev libgles-dev libegl-dev libopenal-dev
  libgl1-mesa-dri libegl-mesa0 libgles2
  fonts-dejavu-core fonts-wqy-microhei
  xvfb xauth
  python3-matplotlib
)
if [ "${ORBIT_WEB_DEPS:-0}" = 1 ]; then
  packages+=(emscripten node-acorn chromium nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all packages present"
  exit 0
fi

echo "deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q || echo "deps: apt-get update failed, trying the cached package lists"
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
