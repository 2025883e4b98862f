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
play "$out/app/run.log" --seed 7 --seconds 22 --screenshot "$out/app" --screenshot-interval 60 \
  --tap 640,320@2.5 --tap 471,287@6.5
check_run "$out/app/run.log" "InitScene MainMenu Clock Parking InSchoolStart Clock"
# By test name, not binary: the test folders may move.
VEXO_TEST_SHOTS="$out/test" ctest --test-dir build -R '^DayCycle\.' --output-on-failure --no-tests=error
echo "day-run: $(ls "$out/test" | wc -l) screenshots of the whole day in $out/test"
