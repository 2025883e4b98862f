#!/usr/bin/env bash
# The morning shop, headless and reproducible: main menu -> clock -> parking ->
# school -> clock -> shop intro -> two customers at the counter -> clock.
# Taps at the asked goods and drags of the coins (wrong ones are refused and
# come back), a screenshot every second and the log in out/shop/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/shop}"
# 1280 x 720, y up. Coins on the tray: 1 at x 600, 2 at 693, 5 at 787, 10 at 880; the placeholder at 560,253.
play "$out/run.log" --seed 7 --seconds 172 --screenshot "$out" --screenshot-interval 60 \
  --tap 640,320@2.5 --tap 471,287@6.5 --tap 492,450@24 \
  --tap 160,617@58 --drag 693,73:560,253@88 \
  --tap 573,617@120 --drag 600,73:560,253@150 --drag 693,73:560,253@152 --drag 787,73:560,253@154 \
  --drag 880,73:560,253@156
check_run "$out/run.log" "InitScene MainMenu Clock Parking InSchoolStart Clock Loc1 Loc2 Loc2 Clock" \
  "Shop counter: customer 1 of 2 served" "Shop counter: customer 2 of 2 served"
