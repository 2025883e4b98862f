#!/usr/bin/env bash
# The hose valve game, headless and reproducible, to its end: the mascot
# walks in and takes the hose, the view splits, then one long drag circles
# the valve clockwise until it is open (the mascot walks towards the fire),
# and after the praise another circles it back until it is shut; praise and
# the hub. At 16:9 and 4:3; screenshots every second and the log in
# out/hose/<W>x<H>/. Fails when a turn does not finish, the game does not
# end in the hub or an error or warning is logged.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/hose}" 1920x1080 1024x768

VALVE_X=5.6 VALVE_Y=-0.9 RADIUS=1.8

# Pixel of a world point in the right half view (centred on the valve's x; 10.8 units of height; y up).
right_view() { awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" -v cx="$VALVE_X" \
  'BEGIN { s = h / 10.8; printf "%d,%d", w * 0.75 + (x - cx) * s, h / 2 + y * s }'; }

# A drag twice round the valve from the top, 30 degrees a leg; `1` clockwise, `-1` the other way.
circle() {
  local w=$1 h=$2 way=$3 points="" a x y
  for i in $(seq 0 24); do
    a=$((i * 30 * way))
    x=$(awk -v a="$a" -v r="$RADIUS" -v c="$VALVE_X" 'BEGIN { printf "%.3f", c + r * sin(a * 3.14159265 / 180) }')
    y=$(awk -v a="$a" -v r="$RADIUS" -v c="$VALVE_Y" 'BEGIN { printf "%.3f", c + r * cos(a * 3.14159265 / 180) }')
    points+="${points:+:}$(right_view "$w" "$h" "$x" "$y")"
  done
  echo "$points"
}

# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
play_size() {
  local size=$1 w=$2 h=$3 log=$4
  play "$log" --seed 1 --size "$size" --scene Hose --screenshot "$out/$size" --screenshot-interval 60 \
    --seconds 62 --drag "$(circle "$w" "$h" 1)@15" --drag "$(circle "$w" "$h" -1)@40"
  check_run "$log" "InitScene MainMenu Hose Clock" "^Hose: turn the valve open" "^Hose: the valve is open after" \
    "^Hose: turn the valve shut" "^Hose: the valve is shut after"
}
each_size play_size
