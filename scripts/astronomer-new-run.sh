#!/usr/bin/env bash
# Star catching, headless and reproducible, reached from the picture book:
# "Book" opens at the check-ups (seed 1), the blue bookmark turns back to the
# night sky and its slingshot button starts "AstronomerNew". There taps on the
# four spots, one every quarter second, shoot the children's balls until ten
# stars are hit; the game goes back to the book. At 16:9 and 4:3;
# screenshots every second and the log in out/astronomer-new/<W>x<H>/.
# Fails when the target is not reached, the book does not come back, or an
# error or warning is logged.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/astronomer-new}" 1920x1080 1024x768

# Pixel of a world point (the camera shows 10.8 units of height around the origin; y up).
world() { awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN { s = h / 10.8; printf "%d,%d", w / 2 + x * s, h / 2 + y * s }'; }

# The bookmark, the button, then a tap on the children's spots in turn.
taps() {
  printf -- "--tap %s@6 --tap %s@8.5" "$(world "$1" "$2" -3.0 3.85)" "$(world "$1" "$2" -3.0 -0.4)"
  for i in $(seq 0 200); do
    x=$(awk -v i="$i" 'BEGIN { split("-4.8 -1.6 1.6 4.8", a, " "); print a[i % 4 + 1] }')
    printf -- " --tap %s@%s" "$(world "$1" "$2" "$x" -2.2)" "$(awk -v i="$i" 'BEGIN { printf "%.2f", 13 + i * 0.25 }')"
  done
}

# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
play_size() {
  local size=$1 w=$2 h=$3 log=$4
  play "$log" --seed 1 --size "$size" --scene Book --screenshot "$out/$size" --screenshot-interval 60 \
    --seconds 75 $(taps "$w" "$h")
  echo "$size: $(grep -c "^AstronomerNew: hit" "$log" || true) hit(s)"
  check_run "$log" "InitScene MainMenu Book AstronomerNew Book" "^Book: opening at page 1$" "^newCP: 0$" \
    "^AstronomerNew: hit 1 of 10$" "^AstronomerNew: hit 10 of 10$" "^Book: opening at page"
}
each_size play_size
