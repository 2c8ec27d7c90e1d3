#!/usr/bin/env bash
# Installs the Debian 12 packages Varnhold needs (only those missing) and
# configures and builds it into the folder given as $1 (default build/),
# with any further arguments passed to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(g++ cmake make pkg-config libsdl2-dev libgl1-mesa-dri libegl-mesa0 libgl-dev
          libopenal-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev libimgui-dev libstb-dev
          xvfb xauth sox espeak-ng libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=${1:-build}
shift || true
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
