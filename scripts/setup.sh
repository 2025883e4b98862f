#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures and builds.
#   scripts/setup.sh [build-dir] [extra cmake args...]
# VEXO_EXTRA_PACKAGES adds packages that one kind of build needs (clang, ...);
# VEXO_JOBS sets the build's parallel jobs (default: every core). Compiles go
# through ccache, so a second build of the same sources is mostly cache hits.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
shift || true

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache lld
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev libbox2d-dev nlohmann-json3-dev libpugixml-dev
  libcurl4-openssl-dev libzip-dev libstb-dev libimgui-dev libxxhash-dev libssl-dev uuid-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev fonts-dejavu-core fonts-noto-cjk python3
  # content tools: tools/art renders the SVG art with rsvg-convert
  librsvg2-bin
)
read -r -a extra <<<"${VEXO_EXTRA_PACKAGES:-}"
PACKAGES+=("${extra[@]}")
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
cmake --build "$BUILD_DIR" -j "${VEXO_JOBS:-$(nproc)}"
