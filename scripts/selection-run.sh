#!/usr/bin/env bash
# The selection screens, headless and reproducible, at two screen shapes:
# main menu -> clock hub -> shop selection (a tap on today's cloud), and
# main menu -> clock hub -> button-row hub -> profession selection (the
# walk-in, a cloud opened, an activity chosen). Screenshots go to out/selection/<screen>-<W>x<H>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/selection}"
# Pixel of a world point (y up) on a W x H screen with the cameras' half height of 5.4.
world() { awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN { u = h / 10.8; printf "%d,%d", w / 2 + x * u, h / 2 + y * u }'; }
# Pixel of a canvas point placed from a corner, on the 1080-high reference canvas.
ui() { awk -v w="$1" -v h="$2" -v ax="$3" -v x="$4" -v y="$5" 'BEGIN { s = h / 1080; printf "%d,%d", ax * w + x * s, y * s }'; }

run() {  # name W H seconds "scenes" taps...
  local name=$1 w=$2 h=$3 secs=$4 scenes=$5
  shift 5
  local dir="$out/$name-${w}x$h"
  mkdir -p "$dir"
  fresh_data
  play "$dir/run.log" --seed 7 --seconds "$secs" --size "${w}x$h" --screenshot "$dir" --screenshot-interval 60 "$@"
  check_run "$dir/run.log" "$scenes"
}
for size in "1920 1080" "2048 1536"; do
  set -- $size
  w=$1 h=$2
  play="$((w / 2)),$((h * 320 / 720))"
  run shops "$w" "$h" 18 "InitScene MainMenu Clock ShopSelection Loc1" --tap "$play@2.5" --tap "$(ui "$w" "$h" 0 140 130)@6.5" \
    --tap "$(world "$w" "$h" -4.2 1)@16.5"
  run professions "$w" "$h" 25 "InitScene MainMenu Clock MyClock ProSelection" --tap "$play@2.5" --tap "$(ui "$w" "$h" 1 -140 130)@6.5" \
    --tap "$(ui "$w" "$h" 0.5 -541 325)@9" \
    --tap "$(world "$w" "$h" -5 1)@15.6" --tap "$(world "$w" "$h" -5.68 1.12)@18.6"
done
