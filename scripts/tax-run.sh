#!/usr/bin/env bash
# The tax inspector, headless and reproducible: straight from the main menu to
# TaxInspector; the inspector and the shopkeeper talk, the tax (8 coins with
# this seed) is paid at the counting machine, the machine checks it, the
# inspector says goodbye and the hub comes back. Coin moves: the 5 dragged to
# the slot, the 10 refused (it would pay too much), the 2 tapped (it flies in
# by itself), the 1 dragged; before them the hint hand shows a coin going to
# the slot. A screenshot every second in out/tax/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/tax}"
# 1280 x 720, y up. Coins on the tray: 1 at x 500, 2 at 593, 5 at 687, 10 at 780, all at y 80; the slot at 640,573.
# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
play "$out/run.log" --seed 3 --seconds 55 --scene TaxInspector --screenshot "$out" --screenshot-interval 60 \
  --drag 687,80:640,560@33 --drag 780,80:640,560@35 --tap 593,80@37 --drag 500,80:640,560@40
check_run "$out/run.log" "InitScene MainMenu TaxInspector Clock" "sum - 8" "Tax increased game counter"
