#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures and builds.
#   scripts/setup.sh [build-dir] [extra cmake args...]
#   scripts/setup.sh --packages-only    # installs what is missing, builds nothing
# VEXO_EXTRA_PACKAGES adds packages that one kind of build needs (clang, ...);
# VEXO_JOBS sets the build's parallel jobs (default: every core). Compiles go
# through ccache, so a second build of the same sources is mostly cache hits.
# CMake configures only when the build folder is new or an option given here
# differs from its cache (or CC/CXX from its compilers); otherwise the build
# re-configures by itself when a CMakeLists.txt or a globbed folder changes.
# The set-up prints how long it took when that was long.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
shift || true
now_ms() { echo $(($(date +%s%N) / 1000000)); }
started=$(now_ms)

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
# One query for all of them.
declare -A installed=()
while read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
[ "$BUILD_DIR" = "--packages-only" ] && exit 0

options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@")

# Whether the build folder needs a configure: new, or an option or compiler differs from its cache.
needs_configure() {
  local cache=$BUILD_DIR/CMakeCache.txt a name value current
  [ -f "$cache" ] && [ -f "$BUILD_DIR/build.ninja" ] || return 0
  for a in "${options[@]}"; do
    case $a in
      -D*=*)
        name=${a#-D}
        value=${name#*=}
        name=${name%%=*}
        name=${name%%:*}
        current=$(grep -m1 -E "^${name}(:[A-Za-z]+)?=" "$cache") || return 0
        [ "${current#*=}" = "$value" ] || return 0
        ;;
      *) return 0 ;;  # anything but a cache value: let CMake decide
    esac
  done
  local lang var
  for lang in C CXX; do
    [ "$lang" = C ] && var=${CC:-} || var=${CXX:-}
    [ -n "$var" ] || continue
    current=$(grep -m1 -E "^CMAKE_${lang}_COMPILER:" "$cache") || return 0
    [ "${current#*=}" = "$(command -v "$var" || echo "$var")" ] || return 0
  done
  return 1
}

configured=""
if needs_configure; then
  cmake -S . -B "$BUILD_DIR" -G Ninja "${options[@]}"
  configured=$(now_ms)
fi
cmake --build "$BUILD_DIR" -j "${VEXO_JOBS:-$(nproc)}"

took=$(($(now_ms) - started))
if [ "$took" -ge 5000 ]; then
  if [ -n "$configured" ]; then
    printf 'setup: %d.%d s (configure %d.%d s)\n' $((took / 1000)) $((took % 1000 / 100)) \
      $(((configured - started) / 1000)) $(((configured - started) % 1000 / 100))
  else
    printf 'setup: %d.%d s\n' $((took / 1000)) $((took % 1000 / 100))
  fi
fi
