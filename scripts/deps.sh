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
)
if [ "${ORBIT_WEB_DEPS:-0}" = 1 ]; then
  packages+=(emscripten node-acorn chromium)
  # A node that came with its own npm (another distribution of it) conflicts with Debian's npm.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The browser test's driver, from npm, pinned by web/test/package-lock.json.
web_npm() {
  if [ "${ORBIT_WEB_DEPS:-0}" = 1 ] && [ ! -d "$root/web/test/node_modules/playwright-core" ]; then
    echo "deps: npm ci in web/test"
    (cd "$root/web/test" && npm ci --no-audit --no-fund --loglevel=error)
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
