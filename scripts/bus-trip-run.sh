#!/usr/bin/env bash
# The whole bus trip, headless and reproducible: the ticket booth sells four
# tickets (a stop tapped on the route map, the coin the mascot thinks of
# dragged onto the tray), then "InsideBus" seats the four passengers by
# ticket colour, drives, stops with the sign and lets each passenger off when
# its cloud is tapped, until the bus is empty and the hub comes. The script
# does not know the draws: it taps every stop button, drags every coin, taps
# every seat and every cloud in turn, and the game takes only what is right
# (wrong coins go back, wrong seats get the hint). At 16:9 and 4:3;
# screenshots every second and the log in out/bus-trip/<W>x<H>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/bus-trip}" 1920x1080 1024x768

# One action every 0.45 s (a drag 1.7 s), in a round of every stop button (the map shows at
# y 3.1 above the middle), every coin dragged onto the tray's placeholder,
# every seat and every passenger's cloud above its seat.
actions() {
  local w=$1 h=$2 t=4 spots=()
  for x in -3.3 -1.6 0.2 1.9 3.4; do spots+=("tap $x 4.1" "tap $x 2.1"); done
  for x in -0.9 0.5 1.9 3.3; do spots+=("drag $x -3.6"); done
  for x in -3.4 -1.4 0.6 2.6; do spots+=("tap $x -2.0"); done
  for x in -3.1 -1.1 0.9 2.9; do spots+=("tap $x 1.8"); done
  while awk -v t="$t" 'BEGIN { exit !(t < 320) }'; do
    for s in "${spots[@]}"; do
      read -r kind x y <<<"$s"
      if [ "$kind" = tap ]; then
        printf -- " --tap %s@%s" "$(world "$w" "$h" "$x" "$y")" "$t"
        step=0.45
      else
        # A drag takes half a second, and a wrong coin keeps the tray shut
        # for a second more while it goes back.
        printf -- " --drag %s:%s@%s" "$(world "$w" "$h" "$x" "$y")" "$(world "$w" "$h" 0.2 -1.7)" "$t"
        step=1.7
      fi
      t=$(awk -v t="$t" -v s="$step" 'BEGIN { printf "%.2f", t + s }')
    done
  done
}

# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
play_size() {
  local size=$1 w=$2 h=$3 log=$4
  play "$log" --seed 4 --size "$size" --scene TicketBooth --screenshot "$out/$size" --screenshot-interval 60 \
    --seconds 330 $(actions "$w" "$h")
  check_run "$log" "InitScene MainMenu TicketBooth InsideBus Clock" \
    "Ticket booth: customer [0-9] to stop" "Ticket booth: every customer has a ticket" \
    "Bus ride: .* is not .*'s seat; refused" "Bus ride: .* takes its seat" "Bus ride: everybody is seated" "Bus ride: stop [0-9], [1-9] getting off" "gets off" "Bus ride: the bus is empty"
}
each_size play_size
