#!/usr/bin/env bash
# The button-row hub, headless and reproducible, the way a child gets there:
# main menu -> play -> clock hub -> its professions link (bottom right) ->
# the button-row hub, whose hand turns from the last activity to the first on
# a fresh counter and, 4 s later, opens the profession selection by itself.
# At 16:9 and 4:3; screenshots every second and the log in out/myclock/<W>x<H>/.
# Fails when the scenes come in another order, the hub does not press by
# itself or an error or warning is logged.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/myclock}" 1920x1080 1024x768

# Pixel of a canvas point placed from a corner, on the 1080-high reference canvas (y up).
ui() { awk -v w="$1" -v h="$2" -v ax="$3" -v x="$4" -v y="$5" 'BEGIN { s = h / 1080; printf "%d,%d", ax * w + x * s, y * s }'; }

for size in 1920x1080 1024x768; do
  w=${size%x*} h=${size#*x}
  fresh_data
  play "$out/$size/run.log" --seed 3 --seconds 15 --size "$size" --screenshot "$out/$size" --screenshot-interval 60 \
    --tap "$((w / 2)),$((h * 320 / 720))@2.5" --tap "$(ui "$w" "$h" 1 -140 130)@6.5"
  check_run "$out/$size/run.log" "InitScene MainMenu Clock MyClock ProSelection" \
    "Button-row hub: activity 0 pressed by itself"
done
