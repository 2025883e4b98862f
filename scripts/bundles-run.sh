#!/usr/bin/env bash
# The README's content-server example as a run: scripts/serve-bundles.sh builds
# the voice bundles and serves them on a free loopback port, then
#  1. the app plays 5 s headless with --bundles: it fetches the manifest and the
#     shared and English bundles, extracts their clips and leaves InitScene for
#     the main menu (out/bundles/download/);
#  2. the server is stopped and the same data folder plays again: every bundle
#     comes from the cache (out/bundles/cached/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/bundles}" download cached
PORT=${BUNDLES_PORT:-$(free_port)}
serve=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$serve" "$data"
}
trap cleanup EXIT
SERVE_DIR="$serve" scripts/serve-bundles.sh "$PORT" >"$out/bundle-server.log" 2>&1 &
server_pid=$!
for _ in $(seq 200); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $PORT), 0.1)" 2>/dev/null && break
  sleep 0.05
done
root="http://127.0.0.1:$PORT/main/"

play "$out/download/run.log" --seconds 5 --bundles "$root" --screenshot "$out/download" --screenshot-interval 60
check_run "$out/download/run.log" "InitScene MainMenu" \
  "Complete: ${root}LinuxPlayerBundles/1/LinuxPlayerBundles Cached: False" \
  "Complete: ${root}LinuxPlayerBundles/1/english.locale Cached: False" \
  "Language clips from english.locale: [1-9]" "Scene loaded: MainMenu"
# The shared bundle comes in beside the language one, in either order.
shared() {
  sed '/^Scene loaded: MainMenu/q' "$1" | grep -q "Shared clips from nonlanguage.locale: [1-9]" ||
    { echo "bundles-run: no shared clips before the main menu in $1" >&2 && exit 1; }
}
shared "$out/download/run.log"

kill "$server_pid" && wait "$server_pid" 2>/dev/null || true
server_pid=
play "$out/cached/run.log" --seconds 5 --bundles "$root" --screenshot "$out/cached" --screenshot-interval 60
check_run "$out/cached/run.log" "InitScene MainMenu" \
  "Complete: ${root}LinuxPlayerBundles/1/english.locale Cached: True" \
  "Language clips from english.locale: [1-9]" "Scene loaded: MainMenu"
shared "$out/cached/run.log"
