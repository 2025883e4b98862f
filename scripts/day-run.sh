#!/usr/bin/env bash
# The day cycle, headless and reproducible, with a screenshot of each scene.
#  1. The game itself, driven by taps at the icons' screen positions:
#     main menu -> clock -> parking -> school arrival -> clock (out/day/app/).
#  2. The whole day on the deterministic clock, menu to menu and through a
#     restart, as the end-to-end test plays it (out/day/test/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/day}" app test
# 1280 x 720, y up: play, then the start-of-day icon.
build/app/app --headless --deterministic --seed 7 --seconds 22 --data-dir "$data" \
  --screenshot "$out/app" --screenshot-interval 60 --tap 640,320@2.5 --tap 471,287@6.5 2>&1 | grep "Scene loaded"
VEXO_TEST_SHOTS="$out/test" build/tests/test_game_day_cycle --gtest_filter='DayCycle.*' --gtest_brief=1
ls "$out/test"
