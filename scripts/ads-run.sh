#!/usr/bin/env bash
# The ads on a device, headless and reproducible (--platform android, the ads
# SDK's stand-in drawing its placeholders):
#  1. The game itself: the main menu with the banner at the bottom left once
#     the ads manager is built (5 s after start), the clock hub (no banner
#     there), then, once the preset's 65 s interstitial interval has run since
#     the manager was built, the start-of-day icon: an interstitial while the
#     screen is dark, and the parking with the banner at the bottom centre
#     (out/ads/app/).
#  2. The clock hub's video button, as a test on the deterministic clock: the
#     lock offers the video with its sparkles and punch, the rewarded video
#     plays and pays the third star, then a scene change with an interstitial
#     and the banner (out/ads/hub/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/ads}" app hub
# 1280 x 720, y up: play (after the manager is built), then the start-of-day icon
# past the interval.
# The content has no remote values file: the defaults stand.
expect_line "Remote config fetch failed: no remote values file"
play "$out/app/run.log" --seed 7 --seconds 79 --platform android --screenshot "$out/app" --screenshot-interval 120 \
  --tap 640,320@7.5 --tap 471,287@71.5
check_run "$out/app/run.log" "InitScene MainMenu Clock Parking"
# By test name, not binary: the test folders may move.
VEXO_TEST_SHOTS="$out/hub" ctest --test-dir build -R '^HubVideo\.' --output-on-failure --no-tests=error
echo "ads-run: $(ls "$out/hub" | wc -l) screenshots of the hub's video in $out/hub"
