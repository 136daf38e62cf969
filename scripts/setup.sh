#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (through sudo when not root), then configures and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
BUILD_TYPE="${BUILD_TYPE:-Release}"

PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev
  libsdl2-dev libopenal-dev libasound2-dev libvorbis-dev libogg-dev libtheora-dev libyuv-dev angelscript-dev
  libbullet-dev zlib1g-dev libglm-dev libstb-dev libfreetype-dev libfontconfig-dev
  libegl-dev libgles-dev libepoxy-dev libegl-mesa0 libgl1-mesa-dri fonts-liberation fonts-dejavu-core
  glslang-dev libspirv-cross-c-shared-dev spirv-cross libglib2.0-dev dbus-daemon xvfb xauth xdotool)

missing=()
for package in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "$@"
# ZOVK_BUILD_TARGETS names the targets to build (all when empty); JOBS the job count.
read -r -a targets <<<"${ZOVK_BUILD_TARGETS:-}"
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" ${targets[@]+--target "${targets[@]}"}
