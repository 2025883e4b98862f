#!/usr/bin/env bash
# The cash desk, headless and reproducible: the shopkeeper names the amount
# (5 with this seed), the drawer opens and the child waits until the hint
# finger drags the 5 into the drawer; then the child drags it in, the drawer
# closes and the counter goes on with the after-sale talk. Screenshots every
# second in out/kassa/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/kassa}"
# 1280 x 720, y up. Coins: 1 at 146,575, 2 at 146,442, 5 at 146,328, 10 at 146,210; the open drawer's drop point at 773,137.
# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
play "$out/run.log" --seed 5 --seconds 30 --scene Kassa --screenshot "$out" --screenshot-interval 60 \
  --drag 146,328:773,140@17.5
check_run "$out/run.log" "InitScene MainMenu Kassa Loc2 Loc2" "Kassa end" "Shop counter: customer 1 of 2 served"
