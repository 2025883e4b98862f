#!/usr/bin/env bash
# Builds the voice bundles of content/Resources/Sounds with tools/bundle_builder
# and serves them on loopback with Python's http.server:
#   scripts/serve-bundles.sh [port]        (default 8765)
# The storage root is then http://127.0.0.1:<port>/main/ ; play with
#   build/app/app --bundles http://127.0.0.1:<port>/main/
# (scripts/bundles-run.sh does both). SERVE_DIR: where the bundles are built.
set -euo pipefail
cd "$(dirname "$0")/.."
PORT=${1:-8765}
BUILD_DIR=${BUILD_DIR:-build}
SERVE_DIR=${SERVE_DIR:-$BUILD_DIR/bundle-server}
[ -x "$BUILD_DIR/tools/bundle_builder" ] || cmake --build "$BUILD_DIR" --target bundle_builder
rm -rf "$SERVE_DIR"
"$BUILD_DIR/tools/bundle_builder" --voices content/Resources/Sounds "$SERVE_DIR/main" LinuxPlayerBundles 1
echo "Serving $SERVE_DIR on http://127.0.0.1:$PORT/main/ (Ctrl+C stops)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SERVE_DIR"
