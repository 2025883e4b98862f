#!/usr/bin/env bash
# One screenshot of every scene of content/build.json at each screen shape the
# game adapts to (16:9, 4:3, 18:9, 19.5:9) and two between them (16:10, 3:2),
# a few seconds after the scene opened straight from the main menu:
# OUT/<Scene>-<W>x<H>.png (default out/aspect). `SIZES="1024x768 1280x720"`
# picks the shapes, `SCENES="Kassa Loc2"` the scenes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/aspect}"

sizes=${SIZES:-"1280x720 1024x768 1440x720 1560x720 1280x800 1080x720"}
scenes=${SCENES:-$(python3 -c 'import json; print(" ".join(json.load(open("content/build.json"))["scenes"]))')}
seconds=${SECONDS_IN_SCENE:-9}

for scene in $scenes; do
  for size in $sizes; do
    rm -rf "${data:?}"/*
    build/app/app --headless --deterministic --seed 7 --seconds "$seconds" --size "$size" --data-dir "$data" \
      --scene "$scene" --screenshot "$out/$scene-$size.png" 2>/dev/null || echo "$scene at $size: the run failed" >&2
  done
done
ls "$out" | wc -l
