#!/usr/bin/env bash
# The warehouse, headless and reproducible, from --scene Warehouse to the
# move to the toy shelves: the shopkeeper takes the order, reads it to the
# mini pig, the pig pushes its wagon to the giraffe, and the child drags the
# four ordered goods into the basket (seed 3 orders kettle, cucumber, plane,
# dinosaur; a wrong good is pressed first and is refused). A screenshot every
# two seconds in out/warehouse/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/warehouse}"
# 1280 x 720, y up. Shelf slots 133 px apart from x 80; rows at y 620, 533, 433; the basket at 947,213.
# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
play "$out/run.log" --seed 3 --seconds 110 --scene Warehouse --screenshot "$out" --screenshot-interval 120 \
  --tap 213,533@56 \
  --drag 480,433:947,213@62 --drag 480,620:947,213@68 --drag 613,620:947,213@74 --drag 880,620:947,213@80
check_run "$out/run.log" "InitScene MainMenu Warehouse SetToysOnShelves" "SetToys: panel in place"
