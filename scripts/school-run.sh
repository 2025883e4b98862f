#!/usr/bin/env bash
# The school guessing game, headless and reproducible, to its end: the
# mascot walks to the board, draws and turns it round; the pupils' clouds
# fade in with one of them thinking of the board's item. The script taps
# the three clouds in turn, one every 1.5 s, as a child trying them out
# would (the first drawing takes two wrong taps): taps while a cloud fades in or while a pupil and the mascot speak
# are ignored, a wrong cloud fades out until the next drawing, the right one
# is praised and the board turns again. After three right answers the game
# goes back to the hub. At 16:9 and 4:3; screenshots every half second and
# the log in out/school/<W>x<H>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/school}" 1920x1080 1024x768

# Pixel of a world point (the camera shows 10.8 units of height around the origin; y up).
world() { awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN { s = h / 10.8; printf "%d,%d", w / 2 + x * s, h / 2 + y * s }'; }

# The clouds' middles (tools/scenes/school_scene.py), left to right and round again.
taps() {
  local w=$1 h=$2 i
  local xs=(0.3 2.9 5.5)
  for i in $(seq 0 50); do
    printf -- " --tap %s@%s" "$(world "$w" "$h" "${xs[$((i % 3))]}" 1.0)" "$(awk -v i="$i" 'BEGIN { printf "%.1f", 16 + i * 1.5 }')"
  done
}

expect_line "ServieFade .* The current dimming operation is interrupted"
play_size() {
  local size=$1 w=$2 h=$3 log=$4
  # shellcheck disable=SC2046
  play "$log" --seed 2 --size "$size" --scene School --screenshot "$out/$size" --screenshot-interval 30 \
    --seconds 95 $(taps "$w" "$h")
  echo "$size: $(grep -c "^School: wrong answer" "$log" || true) wrong answer(s)"
  check_run "$log" "InitScene MainMenu School Clock" "^School: wrong answer" "^School: wrong answer" \
    "^School: right answer 1" "^School: wrong answer" "^School: right answer 2" "^School: right answer 3"
}
each_size play_size
