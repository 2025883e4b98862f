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
# 1280 x 720, y up (the camera looks 0.6 units left of the middle). Shelf slots 133 px apart from x 120;
# rows at y 620, 533, 433; the basket at 987,213.
# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
play "$out/run.log" --seed 3 --seconds 110 --scene Warehouse --screenshot "$out" --screenshot-interval 120 \
  --tap 253,533@56 \
  --drag 520,433:987,213@62 --drag 520,620:987,213@68 --drag 653,620:987,213@74 --drag 920,620:987,213@80
check_run "$out/run.log" "InitScene MainMenu Warehouse SetToysOnShelves" "SetToys: panel in place"
