#!/usr/bin/env bash
# The action shop, headless and reproducible, reached the way a child does:
# main menu -> clock -> parking -> school -> clock -> morning shop (two
# customers) -> clock -> before lunch -> lunch -> clock, where the game-2
# slot's first icon opens the action shop -> its introduction (the giraffe
# mother, the table of candy cats) -> three customers, each one load of the
# counter: the asked goods tapped on the shelf, the coin dragged to the
# placeholder -> clock, the end of day next.
# A prepared data folder makes it day two: on day one a locked game 2 is
# skipped, from day two its first icon (the action shop) can be played.
# Wrong answers are refused: the first customer gets a wrong goods tap
# first, the second a wrong coin (it flies back to the tray).
# Taps and drags are timed for --seed 7; the "Shop counter:" log lines tell
# the asked goods' shelf place and the coin of each customer. A screenshot
# every second and the log in out/action-shop/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/action-shop}"
printf '{\n\t"int": {\n\t\t"numberOfDay": 2\n\t}\n}\n' > "$data/prefs.json"
# 1280 x 720, y up. Hub icons: play 640,320; start of day 471,287; shop 492,450; lunch 640,527; action
# shop 787,450. Shelf places: x 160 + 207 per column, y 617 / 457 / 297 by row. Coins on the tray: 1 at
# x 600, 2 at 693, 5 at 787, 10 at 880 (y 73); the placeholder at 560,253. Lunch: cake k at
# 376 + 132 k, 598 (puma, cat, dog, raccoon, Lumox), each to its plate.
inputs=(
  --tap 640,320@2.5 --tap 471,287@6.5 --tap 492,450@24
  # The morning shop.
  --tap 160,617@58 --drag 693,73:560,253@88
  --tap 573,617@120 --drag 600,73:560,253@150 --drag 693,73:560,253@152 --drag 787,73:560,253@154
  --drag 880,73:560,253@156
  # Lunch: the raccoon, dog, cat, puma and Lumox, as their clouds come.
  --tap 640,527@158
  --drag 772,598:527,131@177 --drag 640,598:1007,311@179.5 --drag 508,598:687,311@182
  --drag 376,598:367,311@184.5 --drag 904,598:847,131@187
  # The action shop: the hub's game-2 icon, then the three customers.
  --tap 787,450@209
  --tap 160,617@253 --tap 867,297@257 --drag 787,73:560,253@275
  --tap 160,297@314 --drag 880,73:560,253@331 --drag 693,73:560,253@335
  --tap 367,457@378 --drag 787,73:560,253@396
)
play "$out/run.log" --seed 7 --seconds 424 --screenshot "$out" --screenshot-interval 60 "${inputs[@]}"
# The road as it must have gone: any other order or a customer not served fails the run.
check_run "$out/run.log" \
  "InitScene MainMenu Clock Parking InSchoolStart Clock Loc1 Loc2 Loc2 Clock BeforeLunch Lunch Clock Loc2 Loc2 Loc2 Clock" \
  "Shop counter: customer 1 of 3 served" "Shop counter: customer 2 of 3 served" "Shop counter: customer 3 of 3 served"
