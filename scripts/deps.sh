#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the game need.
# Uses sudo when not root; does nothing when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang clang-format ccache
  libglm-dev nlohmann-json3-dev libstb-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libglfw3-dev libgles-dev libegl-dev libopenal-dev
  libgl1-mesa-dri libegl-mesa0 libgles2
  fonts-dejavu-core fonts-wqy-microhei python3-fonttools
  xvfb xauth
  python3-matplotlib
)
# The soak's kill check injects signals and errors into the game's system calls.
if [ "${ORBIT_SOAK_DEPS:-0}" = 1 ]; then
  packages+=(strace)
fi
if [ "${ORBIT_WEB_DEPS:-0}" = 1 ]; then
  packages+=(emscripten node-acorn terser brotli)
  # A node that came with its own npm (another distribution of it) conflicts with Debian's npm.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The browser test's browser and driver (playwright-core from npm, pinned by
# web/test/package-lock.json). Without them the web build still works and the test says it skips.
web_npm() {
  [ "${ORBIT_WEB_DEPS:-0}" = 1 ] || return 0
  if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
    echo "deps: installing chromium"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends chromium ||
      echo "deps: Chromium could not be installed: the browser test will be skipped"
  fi
  if [ ! -d "$root/web/test/node_modules/playwright-core" ]; then
    echo "deps: npm ci in web/test"
    (cd "$root/web/test" && npm ci --no-audit --no-fund --loglevel=error) ||
      echo "deps: playwright-core could not be installed: the browser test will be skipped"
  fi
}
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all packages present"
  web_npm
  exit 0
fi

echo "deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q || echo "deps: apt-get update failed, trying the cached package lists"
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
web_npm
