#!/usr/bin/env bash
# Hide-and-seek, headless and reproducible, to its end: seed 2 hides the
# raccoon in the shed. A tap on the bush during the opening lines is refused;
# then the five places are tapped one after the other (the two that hide
# nobody take no tap): the shed's character walks out, the others' places
# slide away, each head icon gets its check mark and a second after the last
# find the game goes back to the hub. At 16:9 and 4:3; screenshots every half
# second and the log in out/hide-and-seek/<W>x<H>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/hide-and-seek}" 1920x1080 1024x768

# Pixel of a world point (the camera shows 10.8 units of height around the origin; y up).
world() { awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN { s = h / 10.8; printf "%d,%d", w / 2 + x * s, h / 2 + y * s }'; }

# The middles of the shed, bush, crate, barrel and hedge (tools/scenes/hide_and_seek_scene.py).
taps() {
  local w=$1 h=$2
  printf -- "--tap %s@2.0" "$(world "$w" "$h" 0.2 -1.0)"
  local at=9
  for p in "-4.3 -0.2" "0.2 -1.0" "4.8 -1.0" "-1.9 -3.4" "3.4 -4.0"; do
    # shellcheck disable=SC2086
    printf -- " --tap %s@%s" "$(world "$w" "$h" $p)" "$at"
    at=$((at + 4))
  done
}

expect_line "ServieFade .* The current dimming operation is interrupted"
play_size() {
  local size=$1 w=$2 h=$3 log=$4
  # shellcheck disable=SC2046
  play "$log" --seed 2 --size "$size" --scene HideAndSeek --screenshot "$out/$size" --screenshot-interval 30 \
    --seconds 32 $(taps "$w" "$h")
  check_run "$log" "InitScene MainMenu HideAndSeek Clock" "^HideAndSeek: tap on .* refused" \
    "^HideAndSeek: the opening lines are over" "^HideAndSeek: found" "^HideAndSeek: found" \
    "^HideAndSeek: found" "^HideAndSeek: everyone found"
}
each_size play_size
