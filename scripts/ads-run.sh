#!/usr/bin/env bash
# The ads on a device, headless and reproducible (--platform android, the ads
# SDK's stand-in drawing its placeholders):
#  1. The game itself: the main menu with the banner at the bottom left once
#     the ads manager is built (5 s after start), the clock hub (no banner
#     there), then the start-of-day icon: an interstitial while the screen is
#     dark, and the parking with the banner at the bottom centre (out/ads/app/).
#  2. The clock hub's video button, as a test on the deterministic clock: the
#     lock offers the video with its sparkles and punch, the rewarded video
#     plays and pays the third star, then a scene change with an interstitial
#     and the banner (out/ads/hub/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/ads}" app hub
# 1280 x 720, y up: play (after the manager is built), then the start-of-day icon.
build/app/app --headless --deterministic --seed 7 --seconds 19 --platform android --data-dir "$data" \
  --screenshot "$out/app" --screenshot-interval 60 --tap 640,320@7.5 --tap 471,287@11.5 > "$out/app/run.log" 2>&1
grep -E "Scene loaded|\[(Error|Warning)\]" "$out/app/run.log"
scenes=$(grep -o "Scene loaded: .*" "$out/app/run.log" | cut -d' ' -f3 | tr '\n' ' ')
if [[ "$scenes" != "InitScene MainMenu Clock Parking " ]]; then
  echo "ads-run: scenes were: $scenes" >&2
  exit 1
fi
if grep -qE "\[(Error|Exception)\]" "$out/app/run.log"; then
  echo "ads-run: error lines in the log" >&2
  exit 1
fi
VEXO_TEST_SHOTS="$out/hub" build/tests/test_game_day_cycle --gtest_filter='HubVideo.*' --gtest_brief=1
ls "$out/app" "$out/hub"
