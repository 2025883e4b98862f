#!/usr/bin/env bash
# The trampoline rescue, headless and reproducible, to its end: one drag
# puts the trampoline under the ledge, where the three toys bounce off it
# and land past the toy bounds (the two fetchers bring two back); then drags
# up and down over the street sweep the hose's jet over the house until the
# three burning fires are out, and the game goes back to the hub. At 16:9
# and 4:3; screenshots every half second and the log in
# out/catchppl/<W>x<H>/. Fails when a toy does not bounce, a fire stays
# lit, the game does not end in the hub or an error or warning is logged.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/catchppl}" 1920x1080 1024x768

# The trampoline (at -3.6, -2.55) dragged under the ledge; then, from 16 s,
# the jet swept from its lowest aim up and down again in steps of 3 degrees
# (half a unit of drag), two seconds apart.
drags() {
  local w=$1 h=$2 t=16 y i
  printf -- "--drag %s:%s@3.0" "$(world "$w" "$h" -3.6 -2.55)" "$(world "$w" "$h" -1.4 -2.55)"
  printf -- " --drag %s:%s@%s" "$(world "$w" "$h" 3 2)" "$(world "$w" "$h" 3 -4)" "$t"
  for pass in 1 2; do
    for i in $(seq 1 10); do
      t=$((t + 2))
      printf -- " --drag %s:%s@%s" "$(world "$w" "$h" 3 0)" "$(world "$w" "$h" 3 0.5)" "$t"
    done
    for i in $(seq 1 10); do
      t=$((t + 2))
      printf -- " --drag %s:%s@%s" "$(world "$w" "$h" 3 0.5)" "$(world "$w" "$h" 3 0)" "$t"
    done
  done
}

# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
play_size() {
  local size=$1 w=$2 h=$3 log=$4
  play "$log" --seed 3 --size "$size" --scene CatchPpl --screenshot "$out/$size" --screenshot-interval 30 \
    --seconds 100 $(drags "$w" "$h")
  echo "$size: $(grep -c "a toy bounced" "$log" || true) bounce(s), $(grep -c "a fire is out" "$log" || true) fire(s) out"
  check_run "$log" "InitScene MainMenu CatchPpl Clock" "a toy bounced" "a toy is down" "a fire is out" \
    "a fire is out" "a fire is out" "every fire is out"
}
each_size play_size
