#!/usr/bin/env bash
# The constellations game, headless and reproducible: seed 3 draws the swan
# with four empty slots; the first carrier walks in and stops under the
# leftmost one, where the hint's finger taps her; the tap the hint asks for
# throws her star up into the slot. At 16:9 and 4:3; screenshots every half
# second in out/astronomer/<W>x<H>/. Fails when the hint does not show, the
# star does not settle or an error is logged.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/astronomer}" 1920x1080 1024x768

# Pixel of a world point (the camera shows 10.8 units of height around the origin; y up).
world() { awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN { s = h / 10.8; printf "%d,%d", w / 2 + x * s, h / 2 + y * s }'; }

status=0
for size in 1920x1080 1024x768; do
  w=${size%x*} h=${size#*x}
  log=$(build/app/app --headless --deterministic --seed 3 --seconds 12 --size "$size" --data-dir "$data/$size" \
    --scene Astronomer --screenshot "$out/$size" --screenshot-interval 30 \
    --tap "$(world "$w" "$h" -2.1 -2.5)@8.0" 2>&1)
  placed=$(grep -c "^StarPlaced" <<<"$log" || true)
  echo "$size: $placed star(s) placed"
  if [[ "$placed" -lt 1 ]]; then
    echo "$size: the thrown star did not settle in a slot" >&2
    status=1
  fi
  if ! grep -q "^Tutorial$" <<<"$log" || ! grep -q "^Tutorial no more" <<<"$log"; then
    echo "$size: the hint did not show and go at the first tap" >&2
    status=1
  fi
  if grep "\[Error\]" <<<"$log" >&2; then status=1; fi
done
exit $status
