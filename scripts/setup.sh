#!/usr/bin/env bash
# Installs every system package the project needs (idempotent) and builds.
#   scripts/setup.sh            install packages, configure and build into ./build
#   scripts/setup.sh --deps     install packages only
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-private-dev qt6-declarative-dev qt6-declarative-private-dev
  qt6-websockets-dev qt6-svg-dev qt6-5compat-dev qt6-sensors-dev qt6-shadertools-dev
  qml6-module-qtqml qml6-module-qtquick qml6-module-qtquick-templates
  qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-shapes
  qml6-module-qtquick-window qml6-module-qtquick-dialogs qml6-module-qtqml-workerscript
  qml6-module-qt5compat-graphicaleffects qml6-module-qttest qml6-module-qtsensors
  libqt6svg6 qt6-qpa-plugins
  nlohmann-json3-dev libzip-dev libmd4c-dev libmd4c-html0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-roboto libjs-highlight.js node-emoji
  python3 python3-certifi ccache
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm fetches the icon fonts at build time; a machine with its own Node.js keeps it
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" = "--deps" ] && exit 0

build_dir="${TORVO_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${TORVO_BUILD_TYPE:-Release}"
cmake --build "$build_dir" -j"$(nproc)"
