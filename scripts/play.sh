#!/usr/bin/env bash
# Builds and plays the game: a window where there is a display, else a headless
# run of 10 seconds that saves a screenshot to out/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/app "$@"
fi
mkdir -p out
exec build/app/app --headless --seconds 10 --screenshot out/screenshot.png "$@"
