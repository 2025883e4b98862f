#!/usr/bin/env bash
# The rate-me dialogue on a device (--platform android), reached by play at
# 16:9 and 4:3: main menu -> clock hub, then four times the shop selection
# and back to the hub (each shop selection left counts one activity), so the
# fourth change is sent through "RateMeScene"; the fifth star is tapped, the
# stars up to it light, it rates by itself a second later and the child goes
# on to the hub. Screenshots every second in out/rate-me/<W>x<H>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/rate-me}"
# Pixel (y up) of a canvas point placed from an anchor, on the 1080-high reference canvas.
ui() { awk -v w="$1" -v h="$2" -v ax="$3" -v x="$4" -v y="$5" 'BEGIN { s = h / 1080; printf "%d,%d", ax * w + x * s, y * s }'; }
# The content has no remote values file: the defaults stand.
expect_line "Remote config fetch failed: no remote values file"
for size in "1280 720" "1024 768"; do
  set -- $size
  w=$1 h=$2
  dir="$out/${w}x$h"
  mkdir -p "$dir"
  fresh_data
  taps=(--tap "$((w / 2)),$((h * 320 / 720))@2.5")
  shop=$(ui "$w" "$h" 0 140 130) back=$(ui "$w" "$h" 0 110 970)
  for t in 6.5 15.5 24.5 33.5; do
    taps+=(--tap "$shop@$t" --tap "$back@$(awk -v t="$t" 'BEGIN { print t + 4.5 }')")
  done
  taps+=(--tap "$(ui "$w" "$h" 0.5 330 480)@42")
  play "$dir/run.log" --seed 7 --seconds 48 --platform android --size "${w}x$h" --screenshot "$dir" \
    --screenshot-interval 60 "${taps[@]}"
  check_run "$dir/run.log" \
    "InitScene MainMenu Clock ShopSelection Clock ShopSelection Clock ShopSelection Clock ShopSelection RateMeScene Clock" \
    "RateMeOffer count: 0" "RateMeOffer count: 1" "RateMeOffer count: 2" "RateMeOffer count: 3" "base.CanBeShown True"
  # The fifth star counted as a positive rating, on disk at once.
  grep -q '"RateMeModule:positive": 1' "$data/prefs.json" || {
    echo "$run_name: no positive rating saved at ${w}x$h" >&2
    exit 1
  }
done
echo "rate-me-run: screenshots in $out"
