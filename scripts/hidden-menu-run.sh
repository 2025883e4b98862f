#!/usr/bin/env bash
# The hidden debug menu on a device (--platform android, the plug-ins'
# stand-ins), headless and reproducible, at 16:9 and 4:3: six taps on the middle
# of the main menu's top edge, the access code typed on the gate's digit buttons,
# the menu with its information and lines, scrolled down to its ads block, a
# test interstitial from the block, then scrolled back, the test overlay
# switched on, and closed, which loads the main menu again (with the overlay). Screenshots every half second and the log in
# out/hidden-menu/<W>x<H>/.
# The spot is the top edge's middle, above the title (200 x 110 units).
# The fixed row sits under the information text: each BuildInfo line an
# extension adds moves it 30 canvas units down (INFO_LINES).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/hidden-menu}" 1920x1080 1024x768
INFO_LINES=${INFO_LINES:-6}  # app, platform, device, ads SDK, saved notifications, rate-me
CODE=4829  # the main menu's passValue

# The content has no remote values file: the defaults stand.
expect_line "Remote config fetch failed: no remote values file"

for size in 1920x1080 1024x768; do
  w=${size%x*} h=${size#*x}
  # The spot, on the 1080-high menu canvas.
  taps=()
  for i in 0 1 2 3 4 5; do taps+=(--tap "$((w / 2)),$((h - 40 * h / 1080))@$(awk -v i=$i 'BEGIN { print 3 + 0.2 * i }')"); done
  # The gate spans 0.2..0.8 of the width and 0.25..0.65 of the height: the
  # field, then digit rows 1-5 and 6-0 (centres at 0.5 and 0.4 of the height),
  # then "<", "Enter", "Cancel" (0.3).
  at=5
  for ((k = 0; k < ${#CODE}; k++)); do
    d=${CODE:k:1}
    col=$(((d + 9) % 10 % 5)) row=$(((d + 9) % 10 / 5))
    taps+=(--tap "$(awk -v w="$w" -v c=$col 'BEGIN { printf "%d", w * (0.2 + (c + 0.5) * 0.12) }'),$(awk -v h="$h" -v r=$row 'BEGIN { printf "%d", h * (0.5 - 0.1 * r) }')@$at")
    at=$((at + 1))
  done
  taps+=(--tap "$((w / 2)),$((h * 3 / 10))@$at")
  # The menu canvas is 700 units on its shorter side; the fixed row's "Close"
  # is the 4th of 4 buttons, "Test Helper" the 2nd, 35 units under the information text.
  fixed_row() {
    awk -v w="$w" -v h="$h" -v n="$INFO_LINES" -v i="$1" 'BEGIN {
      s = (w < h ? w : h) / 700; cw = w / s - 25; bw = (cw - 50) / 4
      printf "%d,%d", (10 + i * (bw + 10) + bw / 2) * s, h - (5 + 30 * n + 35) * s }'
  }
  # Scrolled to its end, the view's bottom at 0.17 of the height (the banner's
  # room): the "Interstitial" row's centre is 463.5 units above it.
  inter=$(awk -v w="$w" -v h="$h" 'BEGIN { s = (w < h ? w : h) / 700; printf "%d,%d", w * 0.155, h * 0.17 + 463.5 * s }')
  fresh_data
  play "$out/$size/run.log" --seed 5 --seconds 23 --platform android --size "$size" \
    --screenshot "$out/$size" --screenshot-interval 30 "${taps[@]}" \
    --drag "$((w / 2)),$((h * 3 / 10)):$((w / 2)),$((h * 9 / 10))@11" \
    --tap "$inter@13" \
    --drag "$((w / 2)),$((h * 8 / 10)):$((w / 2)),$((h / 10))@17" \
    --tap "$(fixed_row 1)@18.5" --tap "$(fixed_row 3)@19.5"
  check_run "$out/$size/run.log" "InitScene MainMenu HiddenMenu MainMenu" "Hidden menu open" \
    "Hidden menu: test show of an interstitial"
done
echo "hidden-menu-run: screenshots in $out"
