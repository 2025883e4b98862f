#!/usr/bin/env bash
# The porter's puzzle and the intro cartoon, headless and reproducible.
# Porter: one press of the help button, a wait (the hint finger taps the box
# to slide next), then taps on the boxes along the shortest way; the raccoon
# takes the box and leaves for the warehouse.
# MyltScene: the cartoon plays by itself to its end (the warehouse, on fresh
# flags). Both runs end in the warehouse. Screenshots every half
# second in out/porter/porter and out/porter/mylt.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/porter}" porter mylt
# 1280 x 720, y up. The board's cells: columns at x 478 and 588, rows at y 223, 333, 443 (bottom to top);
# the help button at 147,587. With seed 3 the wanted box starts in the left column's middle row and the
# free place is the top right: help slides the top-left box right, then the taps follow.
# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
# Started at the porter, the warehouse has no order to come back to.
expect_line "Warehouse: no order kept for the return from the porter"
play "$out/porter/run.log" --seed 3 --seconds 28 --scene Porter --screenshot "$out/porter" --screenshot-interval 30 \
  --tap 147,587@2 --tap 478,333@11 --tap 588,333@12 --tap 588,443@13 --tap 478,443@14
check_run "$out/porter/run.log" "InitScene MainMenu Porter Warehouse"
fresh_data
play "$out/mylt/run.log" --seed 3 --seconds 50 --scene MyltScene --screenshot "$out/mylt" --screenshot-interval 30
check_run "$out/mylt/run.log" "InitScene MainMenu MyltScene Warehouse" StartTalk StopTalk
