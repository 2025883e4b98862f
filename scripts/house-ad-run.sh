#!/usr/bin/env bash
# The house ad on a device (--platform android), filled from a store on
# loopback: Python's http.server serves an account page and an app page made
# for this run; the content is a copy of content/ whose store hosts point at it
# and which ships the app's own store record with its account.
#  1. Online: 5 s after start the ads manager is built and the house ad is
#     refreshed from the account's top app (out/house-ad/online/).
#  2. Offline, same data folder: the house ad comes from the cache, and the
#     interstitial between the clock hub and the parking, once the 65 s
#     interstitial interval has run, is the house ad with that content
#     (out/house-ad/offline/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/house-ad}" online offline
# A free loopback port, unless one is given.
PORT=${HOUSE_AD_PORT:-$(free_port)}
store=$(mktemp -d)
content=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$store" "$content" "$data"
}
trap cleanup EXIT

# The store: /store/apps/dev?id=77 and /store/apps/details?id=... (the server ignores the query).
mkdir -p "$store/store/apps"
cat >"$store/store/apps/dev" <<'HTML'
<html><body><h1>Vexo Games</h1>
<a href="/store/apps/details?id=com.vexo.smalltown.farm"><span>Farm Day</span></a>
</body></html>
HTML
cat >"$store/store/apps/details" <<HTML
<html><body>
<img src="http://127.0.0.1:$PORT/img/icon=w240" alt="icon">
<h1 itemprop="name"><span>Farm Day: Animals &amp; Tractors</span></h1>
<a href="/store/apps/dev?id=77">Vexo Games</a>
<div data-screenshot-item-index="0"><img srcset="http://127.0.0.1:$PORT/img/shot1.png 2x"></div>
<meta itemprop="description" content="Feed the cows, drive the tractor and help the farmer&#39;s family through a busy day on the farm. Fun and learning for the youngest.">
<div>Current Version</div><span>12.1</span>
</body></html>
HTML
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$store" >"$out/store-server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $PORT), 0.1)" 2>/dev/null && break
done

cp -r content/. "$content/"
cat >"$content/Resources/StoreSettings.asset.json" <<JSON
{"android_store_host": "http://127.0.0.1:$PORT", "ios_store_host": "http://127.0.0.1:$PORT",
 "ios_lookup_host": "http://127.0.0.1:$PORT", "image_hosts": ["http://127.0.0.1:$PORT"]}
JSON
cat >"$content/Resources/AndroidAppStoreInfo.json" <<'JSON'
{"trackName": "Small Town Day", "artistId": "store/apps/dev?id=77", "bundleId": "com.vexo.smalltown"}
JSON

expect_line "Remote config fetch failed: no remote values file"
play "$out/online/run.log" --content "$content" --seed 7 --seconds 30 --platform android \
  --screenshot "$out/online" --screenshot-interval 600
check_run "$out/online/run.log" "InitScene MainMenu" \
  "Last Page Ad content: Farm Day: Animals & Tractors"
grep -q "LastPageAdTargetInfo.json" <(ls "$data/cache") || { echo "house-ad-run: no cache file" >&2; exit 1; }

# Offline the paid network cannot fill: the interstitial is the house ad.
play "$out/offline/run.log" --content "$content" --seed 7 --seconds 76 --platform android --offline \
  --screenshot "$out/offline" --screenshot-interval 120 --tap 640,320@7.5 --tap 471,287@71.5
check_run "$out/offline/run.log" "InitScene MainMenu Clock Parking" "Last Page Ad init from cache" \
  "house ad shown: Farm Day: Animals & Tractors"
echo "house-ad-run: $(ls "$out/offline" | wc -l) screenshots in $out/offline"
