#!/usr/bin/env bash
# The constellations game, headless and reproducible, to its end: seed 3
# draws the swan with four empty slots; the first carrier walks in and stops
# under the leftmost one, where the hint's finger taps her; the tap the hint
# asks for throws her star up into the slot. Then taps on the walkers as they
# pass under the three middle slots fill them one by one; with one star
# missing the junk carrier joins and his can knocks a star out; two more stars
# fill the sky, the swan's lines and picture fade in, its name is said and the
# game goes back to the hub. At 16:9 and 4:3; screenshots every half second and
# the log in out/astronomer/<W>x<H>/. Then the same game on a device
# (--platform android, the ads SDK's stand-in) at 16:9, where the replay
# button of the cut scene is tapped: the rewarded video plays over it and the
# game starts again instead of the hub (out/astronomer/replay/). Fails when the
# hint does not show, no star leaves its slot for the junk, the figure is not
# shown, the game does not end in the hub (or, replayed, in itself) or an
# error or warning is logged.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/astronomer}" 1920x1080 1024x768 replay

# The hint's tap on the first carrier, then a tap every 0.3 s just left and
# right of the middle slots, where the walkers' stars go straight up into them.
taps() {
  printf -- "--tap %s@8.0" "$(world "$1" "$2" -2.1 -2.5)"
  for i in $(seq 0 "${3:-120}"); do
    x=$([[ $((i % 2)) -eq 0 ]] && echo -0.4 || echo 0.4)
    printf -- " --tap %s@%s" "$(world "$1" "$2" "$x" -2.5)" "$(awk -v i="$i" 'BEGIN { printf "%.2f", 9 + i * 0.3 }')"
  done
}

# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
play_size() {
  local size=$1 w=$2 h=$3 log=$4
  play "$log" --seed 3 --size "$size" --scene Astronomer --screenshot "$out/$size" --screenshot-interval 30 \
    --seconds 60 $(taps "$w" "$h")
  echo "$size: $(grep -c "^StarPlaced" "$log" || true) star(s) placed, $(grep -c "^Resulted" "$log" || true) knocked out"
  check_run "$log" "InitScene MainMenu Astronomer Clock" "^Tutorial$" "^Tutorial no more" "^StarPlaced" "^Resulted" \
    "^Star knocked out" "^StarPlaced" "^Constellation shown"
}
each_size play_size

# The device: the taps end before the cut scene, whose replay button (bottom
# right, 190 x 130 reference pixels in) is tapped at 43 s.
fresh_data
expect_line "Last Page Ad init failed: AppStore info of current Application not found"
expect_line "Remote config fetch failed: no remote values file"
play "$out/replay/run.log" --seed 3 --size 1920x1080 --platform android --scene Astronomer \
  --screenshot "$out/replay" --screenshot-interval 30 --seconds 50 $(taps 1920 1080 110) --tap 1730,130@43
check_run "$out/replay/run.log" "InitScene MainMenu Astronomer Astronomer" "^StarPlaced"
