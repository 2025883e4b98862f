#!/usr/bin/env bash
# The ladder rescue, headless and reproducible, to its end, twice on one data
# folder: the first game shows two toys, the second one more ("TTSN"). After
# the mascot's opening, a tap a second on each window in turn: a tap on a toy
# sends the mascot with the ladder up to it (taps during a rescue and on
# empty windows do nothing), the toy's star flies home and the assistant
# carries the saved toys off; once all are down the mascot speaks and the
# game goes back to the hub. At 16:9 and 4:3; screenshots every half second
# and the logs in out/saveppl/<W>x<H>/. Fails when a toy is not saved, the
# game does not end in the hub or an error or warning is logged.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/saveppl}" 1920x1080 1024x768

# The six windows' toys (columns and rows of tools/art/gen/firefighters.py's house_save), one a second from 12 s.
taps() {
  local w=$1 h=$2 t=12 x y
  for round in $(seq 1 12); do
    for y in -0.65 2.15; do
      for x in -4.6 -1.4 1.8; do
        printf -- " --tap %s@%s" "$(world "$w" "$h" "$x" "$y")" "$t"
        t=$((t + 1))
      done
    done
  done
}

# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
for size in 1920x1080 1024x768; do
  w=${size%x*} h=${size#*x}
  fresh_data
  for game in 1 2; do
    log="$out/$size/game$game/run.log"
    mkdir -p "$out/$size/game$game"
    play "$log" --seed 5 --size "$size" --scene SavePpl --screenshot "$out/$size/game$game" \
      --screenshot-interval 30 --seconds 75 $(taps "$w" "$h")
    echo "$size game $game: $(grep -c "a toy is down" "$log" || true) toy(s) saved"
    check_run "$log" "InitScene MainMenu SavePpl Clock" "a toy is down, 1 to go" "a toy is down, 0 to go" \
      "every toy is saved"
  done
  grep -q "a toy is down, 2 to go" "$out/$size/game2/run.log" || { echo "saveppl-run: the second game did not show three toys" >&2; exit 1; }
done
