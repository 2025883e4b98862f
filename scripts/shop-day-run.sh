#!/usr/bin/env bash
# One whole day of the shop story, headless on the deterministic clock, as
# its end-to-end test plays it with taps and drags: main menu -> clock ->
# parking -> school -> clock -> warehouse -> toy shelves -> clock -> before
# lunch -> lunch -> clock -> tax inspector -> clock -> trip home -> main menu.
# A screenshot of every scene in out/shop-day/.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-out/shop-day}")
rm -rf "$out" && mkdir -p "$out"
# By test name, not binary: the test folders may move.
VEXO_TEST_SHOTS="$out" ctest --test-dir build -R '^ShopDay\.' --output-on-failure --no-tests=error
echo "shop-day-run: $(ls "$out" | wc -l) screenshots in $out"
