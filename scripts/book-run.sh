#!/usr/bin/env bash
# The picture book, headless and reproducible, the way a child gets there:
# the profession selection (on a day its teacher's cloud shows) -> the
# teacher's cloud -> the book button -> "Book". The book rises and opens at
# the double page the seed draws (the night sky); the green bookmark turns
# forward to the growing page, the blue one back to the night sky, and its
# constellations button leaves for "Astronomer" by way of the selection master. At 16:9 and 4:3;
# screenshots every half second and the log in out/book/<W>x<H>/. Fails when
# the book opens elsewhere, a turn does not happen or does not show its
# page's buttons, the button does not lead on, or an error or warning is
# logged.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/book}" 1920x1080 1024x768

# Pixel of a world point (the camera shows 10.8 units of height around the origin; y up).
world() { awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN { s = h / 10.8; printf "%d,%d", w / 2 + x * s, h / 2 + y * s }'; }

# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
play_size() {
  local size=$1 w=$2 h=$3 log=$4
  # An even activity counter: the teacher's own cloud, with the book, shows.
  printf '{"float": {}, "int": {"MNClock": 2}, "string": {}}\n' >"$data/prefs.json"
  play "$log" --seed 1 --size "$size" --scene ProSelection --screenshot "$out/$size" --screenshot-interval 30 \
    --seconds 40 --tap "$(world "$w" "$h" 5.0 2.2)@15" --tap "$(world "$w" "$h" 5.0 2.3)@18" \
    --tap "$(world "$w" "$h" 4.0 3.85)@27" --tap "$(world "$w" "$h" -3.0 3.85)@30" \
    --tap "$(world "$w" "$h" 3.0 -0.4)@33"
  # Each behaviour the README names: the rise ends in the opening at the
  # seeded page, whose buttons show; a turn forward to the growing page, which
  # shows its own buttons; one back to the night sky and its buttons; its
  # constellations button leads on.
  check_run "$log" "InitScene MainMenu ProSelection Book Astronomer" "^Book: opening at page 0$" \
    '^Book: the buttons of "Minigames sky" show$' \
    "^newCP: 4$" "^PP: 0$" "^Book: turned forward to page 4$" '^Book: the buttons of "Minigames grow" show$' \
    "^newCP: 0$" "^PP: 4$" "^Book: turned back to page 0$" '^Book: the buttons of "Minigames sky" show$' \
    "^Scene loaded: Astronomer$"
}
each_size play_size
